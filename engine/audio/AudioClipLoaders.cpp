// WAV and Ogg Vorbis files load as AudioClip through the asset store.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// Little-endian reads, whatever the machine's byte order: 44 AC 00 00 (hex) gives 44100. The top
// byte is widened to unsigned first, as shifting it as an int could run into the sign bit.
std::uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Filled from the "fmt " chunk. It stays at zeros when no usable one is found, which the checks
// after the chunk walk then refuse.
struct WavFormat {
    int tag = 0; // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// The sample at `p` as a 16-bit sample.
std::int16_t ToSample16(const unsigned char* p, const WavFormat& format)
{
    if (format.tag == 3) {
        float value;
        // Copied bytewise, since a sample may lie at an address not aligned for a float.
        std::memcpy(&value, p, sizeof value);
        // NaN, the one value unequal to itself, becomes silence; the clamp keeps the cast in
        // range. 0.5 gives 16383.
        value = value != value ? 0.0f : value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
        return static_cast<std::int16_t>(value * 32767.0f);
    }
    switch (format.bits) {
    // 8-bit WAV samples are unsigned around 128: 0 gives -32768, 128 gives 0, 255 gives 32512.
    case 8: return static_cast<std::int16_t>((p[0] - 128) * 256);
    case 16: return static_cast<std::int16_t>(ReadU16(p));
    default: return static_cast<std::int16_t>(ReadU16(p + format.bits / 8 - 2)); // the top 16 bits of 24 or 32
    }
}

// RIFF/WAVE with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo. Every chunk length is
// checked against the file, so a cut or forged header is refused, never read past.
std::shared_ptr<FileAsset> LoadWav(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    WavFormat format;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t length = ReadU32(data + at + 4);
        const unsigned char* body = data + at + 8;
        // Subtracting from size, which the loop condition keeps from wrapping, avoids a sum that
        // might overflow.
        if (length > size - at - 8) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        // The basic fields end at byte 16; a shorter chunk is passed over.
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
            format.tag = ReadU16(body);
            format.channels = ReadU16(body + 2);
            format.frequency = static_cast<int>(ReadU32(body + 4));
            format.bits = ReadU16(body + 14);
            if (format.tag == 0xFFFE && length >= 26) // extensible: the sub-format's first two bytes are the tag
                format.tag = ReadU16(body + 24);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // Only noted here and decoded after the loop, so the format chunk may come before or
            // after it. A later data chunk replaces an earlier one.
            samples = body;
            sampleBytes = length;
        }
        // Chunks are padded to even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + length + (length & 1);
    }
    const bool integer = format.tag == 1 && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == 3 && format.bits == 32;
    if (!integer && !floating) {
        error = "only integer PCM of 8, 16, 24 or 32 bits and 32-bit float samples are read";
        return nullptr;
    }
    if (format.channels < 1 || format.channels > 2 || format.frequency <= 0) {
        error = "only mono and stereo sounds with a sample rate are read";
        return nullptr;
    }
    if (!samples) {
        error = "no sample data";
        return nullptr;
    }
    const std::size_t step = static_cast<std::size_t>(format.bits / 8);
    // Rounded down to whole frames: 10 bytes of 16-bit stereo hold 2 frames, so 4 samples, and the
    // last 2 bytes are dropped.
    const std::size_t count = sampleBytes / (step * static_cast<std::size_t>(format.channels)) *
                              static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> pcm(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm[i] = ToSample16(samples + i * step, format);
    return std::make_shared<AudioClip>(format.channels, format.frequency, std::move(pcm));
}

// The file's bytes as the decoder's input stream: reads, seeks and tells within the buffer only.
struct MemoryStream {
    // Borrowed, so the buffer must outlive the stream.
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* source)
    {
        auto& stream = *static_cast<MemoryStream*>(source);
        // Whole items only, as with fread: 30 bytes left and 100 one-byte items asked for gives
        // 30. The position never passes the end, so the subtraction cannot wrap.
        const std::size_t items = size == 0 ? 0 : std::min(count, (stream.bytes.size() - stream.at) / size);
        if (items == 0)
            return 0;
        std::memcpy(into, stream.bytes.data() + stream.at, items * size);
        stream.at += items * size;
        return items;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence)
    {
        auto& stream = *static_cast<MemoryStream*>(source);
        const ogg_int64_t base = whence == SEEK_SET ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at)
                                                      : static_cast<ogg_int64_t>(stream.bytes.size());
        // The target must lie in 0..size, the end included: from SEEK_END in 1000 bytes, offsets
        // -1000 to 0 pass. Comparing before adding avoids overflow.
        if (offset < -base || offset > static_cast<ogg_int64_t>(stream.bytes.size()) - base)
            return -1;
        stream.at = static_cast<std::size_t>(base + offset);
        return 0;
    }

    static long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }
};

// An open decoder, cleared however the load ends.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;

    ~VorbisFile()
    {
        // Set only after a successful open, so a failed one is not cleared.
        if (open)
            ov_clear(&file);
    }
};

std::shared_ptr<FileAsset> LoadOgg(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that did not open; reading to the end through the buffer iterators leaves the
    // stream good.
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
        return nullptr;
    }
    // Declared after the bytes and before the decoder: locals are destroyed in reverse, so the
    // decoder is cleared while its input still exists.
    MemoryStream stream{bytes};
    const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    VorbisFile vorbis;
    vorbis.open = ov_open_callbacks(&stream, &vorbis.file, nullptr, 0, callbacks) == 0;
    if (!vorbis.open) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    // -1 asks for the current link; its channels and rate are what every decoded block is held to.
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        error = "only mono and stereo sounds are read";
        return nullptr;
    }
    std::vector<std::int16_t> pcm;
    std::vector<char> block(16384);
    for (;;) {
        int link = 0;
        // The 0, 2, 1 ask for little-endian, 16-bit, signed samples, interleaved by channel. The
        // result is a count of bytes, 0 at the end and negative on an error.
        const long read = ov_read(&vorbis.file, block.data(), static_cast<int>(block.size()), 0, 2, 1, &link);
        if (read == OV_HOLE)
            continue; // a gap in the pages: the decoder carries on after it
        if (read < 0) {
            error = "the sound data is damaged";
            return nullptr;
        }
        if (read == 0)
            break;
        // A chained file whose later links change the channel count or rate would be read as noise: refused.
        const vorbis_info* part = ov_info(&vorbis.file, link);
        if (!part || part->channels != info->channels || part->rate != info->rate) {
            error = "the links of the file differ in channels or rate";
            return nullptr;
        }
        const std::size_t at = pcm.size();
        // 4096 bytes read add 2048 samples, or 1024 stereo frames.
        pcm.resize(at + static_cast<std::size_t>(read) / sizeof(std::int16_t));
        std::memcpy(pcm.data() + at, block.data(), pcm.size() * sizeof(std::int16_t) - at * sizeof(std::int16_t));
    }
    return std::make_shared<AudioClip>(info->channels, static_cast<int>(info->rate), std::move(pcm));
}

// Initialising these constants registers the loaders for their file extensions, so no other code
// has to name them.
const bool registeredWav = FileLoaders::Register(".wav", &LoadWav);
const bool registeredOgg = FileLoaders::Register(".ogg", &LoadOgg);

} // namespace

} // namespace engine
