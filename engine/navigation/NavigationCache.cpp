/*
 * Turns a set of tile layers into one checksummed byte stream and back, and moves that stream to
 * and from disk. The stream holds a magic and version, two hashes, the tile grid, a layer count,
 * each layer as its size and bytes, and last a checksum of everything before it. Write and Read
 * must handle the fields in the same order and with the same types. LoadFile only fetches bytes;
 * they become a cache once Read has accepted them.
 */
#include "engine/navigation/internal/NavigationCache.h"
#include "engine/navigation/internal/Hash.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::detail {

namespace {

// The most tiles a grid may have and levels a tile may have, far beyond any city.
constexpr int MaxTilesPerSide = 4096;
constexpr int MaxLevels = 32;

class Writer {
public:
    // Copies the value as it lies in memory, so its width and the machine's byte order are part of
    // the format; changing a field's type changes the file.
    template <typename T>
    void Put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    }
    void PutBytes(std::span<const unsigned char> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    std::vector<unsigned char> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes(bytes) {}
    template <typename T>
    bool Get(T& value)
    {
        // `at` never passes the end, so the subtraction cannot wrap round. A failed Get leaves
        // both `value` and the position unchanged.
        if (bytes.size() - at < sizeof value)
            return false;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return true;
    }
    // The caller must have checked `size` against Left, since subspan is undefined past the end.
    // The result is a view into the input, valid only as long as those bytes are.
    std::span<const unsigned char> Take(std::size_t size)
    {
        const auto taken = bytes.subspan(at, size);
        at += size;
        return taken;
    }
    std::size_t Left() const { return bytes.size() - at; }

private:
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
};

// What a layer's own header must say to belong to the grid.
bool LayerFits(std::span<const unsigned char> layer, const TileGrid& grid, int tileSize, std::string& why)
{
    if (layer.size() <= static_cast<std::size_t>(dtAlign4(sizeof(dtTileCacheLayerHeader)))) {
        why = "has a layer shorter than its header";
        return false;
    }
    dtTileCacheLayerHeader h;
    // Copied out because a layer can start at any offset in the file and so need not be aligned
    // for the header struct.
    std::memcpy(&h, layer.data(), sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) {
        why = "has a layer that is not a tile cache layer of this version";
        return false;
    }
    // The cell bounds are inclusive: with a `tileSize` of 48, `maxx` may be at most 47.
    if (h.tx < 0 || h.tx >= grid.tilesX || h.ty < 0 || h.ty >= grid.tilesZ || h.tlayer < 0 || h.tlayer >= MaxLevels ||
        h.width != tileSize || h.height != tileSize || h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy ||
        h.maxy >= h.height || h.hmin > h.hmax) {
        why = "has a layer outside its tile grid";
        return false;
    }
    return true;
}

// The checksum that closes the file: of every byte before it. The tile cache trusts a layer's contents, so a
// damaged layer must never reach it.
std::uint64_t Checksum(std::span<const unsigned char> bytes)
{
    NavigationHasher hash;
    hash.Bytes(bytes.data(), bytes.size());
    return hash.Value();
}

} // namespace

std::vector<unsigned char> NavigationCache::Write() const
{
    Writer w;
    w.Put(Magic);
    w.Put(Version);
    w.Put(settingsHash);
    w.Put(inputHash);
    w.Put(tiles.grid.origin);
    w.Put(tiles.grid.tileWidth);
    w.Put(tiles.grid.tilesX);
    w.Put(tiles.grid.tilesZ);
    w.Put(static_cast<std::uint32_t>(tiles.layers.size()));
    for (const std::vector<unsigned char>& layer : tiles.layers) {
        w.Put(static_cast<std::uint32_t>(layer.size()));
        w.PutBytes(layer);
    }
    // The checksum is computed before Put appends it, so it does not cover itself.
    w.Put(Checksum(w.bytes));
    // A member is not moved from implicitly on return, so std::move saves copying the whole
    // stream.
    return std::move(w.bytes);
}

std::optional<NavigationCache> NavigationCache::Read(std::span<const unsigned char> bytes, int tileSize,
                                                     std::string& why, bool headerOnly)
{
    Reader r(bytes);
    char magic[4];
    std::uint32_t version = 0;
    if (!r.Get(magic) || std::memcmp(magic, Magic, sizeof magic) != 0) {
        why = "is not a navigation cache";
        return std::nullopt;
    }
    if (!r.Get(version) || version != Version) {
        why = "is of version " + std::to_string(version) + ", not " + std::to_string(Version);
        return std::nullopt;
    }
    NavigationCache cache;
    TileGrid& grid = cache.tiles.grid;
    std::uint32_t count = 0;
    if (!r.Get(cache.settingsHash) || !r.Get(cache.inputHash) || !r.Get(grid.origin) || !r.Get(grid.tileWidth) ||
        !r.Get(grid.tilesX) || !r.Get(grid.tilesZ) || !r.Get(count)) {
        why = "is truncated in its header";
        return std::nullopt;
    }
    // The negated comparison on `tileWidth` also catches NaN, while infinity needs the isfinite
    // test. The layer limit follows from the grid: 2 by 3 tiles allow 2 * 3 * 32 = 192 layers.
    if (grid.tilesX < 1 || grid.tilesX > MaxTilesPerSide || grid.tilesZ < 1 || grid.tilesZ > MaxTilesPerSide ||
        !(grid.tileWidth > 0.0f) || !std::isfinite(grid.origin[0]) || !std::isfinite(grid.origin[1]) || !std::isfinite(grid.origin[2]) || !std::isfinite(grid.tileWidth) ||
        count > static_cast<std::uint64_t>(grid.tilesX) * grid.tilesZ * MaxLevels) {
        why = "has its tile grid out of range";
        return std::nullopt;
    }
    // At this point the header has been read and range-checked, but the layers are still empty and
    // the checksum has not been compared.
    if (headerOnly)
        return cache;
    // Each layer takes at least its 4-byte size, so the bytes left bound the reservation: a count
    // of 1,000,000 with 400 bytes left reserves room for 100.
    cache.tiles.layers.reserve(std::min<std::size_t>(count, r.Left() / sizeof(std::uint32_t)));
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        if (!r.Get(size) || size > r.Left()) {
            why = "is truncated after " + std::to_string(i) + " of its " + std::to_string(count) + " layers";
            return std::nullopt;
        }
        const std::span<const unsigned char> layer = r.Take(size);
        if (!LayerFits(layer, grid, tileSize, why))
            return std::nullopt;
        cache.tiles.layers.emplace_back(layer.begin(), layer.end());
    }
    std::uint64_t checksum = 0;
    if (r.Left() < sizeof checksum) {
        why = "is truncated before its checksum";
        return std::nullopt;
    }
    if (r.Left() != sizeof checksum) {
        why = "has " + std::to_string(r.Left() - sizeof checksum) + " bytes past its last layer";
        return std::nullopt;
    }
    r.Get(checksum);
    // Covers all but the closing checksum itself, matching what Write had in its buffer when it
    // computed the value.
    if (checksum != Checksum(bytes.first(bytes.size() - sizeof checksum))) {
        why = "is damaged: its checksum does not match its contents";
        return std::nullopt;
    }
    return cache;
}

std::optional<std::vector<unsigned char>> NavigationCache::LoadFile(const std::filesystem::path& file, std::string& why)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

bool NavigationCache::SaveFile(const std::filesystem::path& file, std::string& why) const
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    const std::vector<unsigned char> bytes = Write();
    // The bytes go to a neighbouring file that is then renamed over the target, so a failed write
    // leaves an earlier cache as it was.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a failure of the last write shows in the stream's state
        // before the rename.
        out.close();
        if (!out) {
            why = "cannot be written";
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // Taken before the removal below, which overwrites `ec`.
        why = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine::detail
