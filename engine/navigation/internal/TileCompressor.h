#pragma once

#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>
#include <zlib.h>

namespace engine::detail {

// The tile cache's layers are kept compressed with zlib, in memory and in the cache file alike.
struct TileCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override
    {
        return static_cast<int>(compressBound(static_cast<uLong>(bufferSize)));
    }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxSize, int* compressedSize) override
    {
        uLongf size = static_cast<uLongf>(maxSize);
        if (bufferSize < 0 || maxSize < 0 || compress2(compressed, &size, buffer, static_cast<uLong>(bufferSize), 6) != Z_OK)
            return DT_FAILURE;
        *compressedSize = static_cast<int>(size);
        return DT_SUCCESS;
    }
    // The tile cache's buffer is larger than a layer's grids; what is not filled stays zero.
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override
    {
        uLongf size = static_cast<uLongf>(maxBufferSize);
        if (compressedSize <= 0 || maxBufferSize < 0 ||
            uncompress(buffer, &size, compressed, static_cast<uLong>(compressedSize)) != Z_OK)
            return DT_FAILURE;
        *bufferSize = static_cast<int>(size);
        return DT_SUCCESS;
    }
};

} // namespace engine::detail
