// WAV and Ogg Vorbis files load as AudioClip through the asset store.
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The decoder is compiled privately into this file, so it clashes with no other copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO_WARNINGS
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

std::uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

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
        std::memcpy(&value, p, sizeof value);
        value = value != value ? 0.0f : value < -1.0f ? -1.0f : value > 1.0f ? 1.0f : value;
        return static_cast<std::int16_t>(value * 32767.0f);
    }
    switch (format.bits) {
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
        if (length > size - at - 8) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
            format.tag = ReadU16(body);
            format.channels = ReadU16(body + 2);
            format.frequency = static_cast<int>(ReadU32(body + 4));
            format.bits = ReadU16(body + 14);
            if (format.tag == 0xFFFE && length >= 26) // extensible: the sub-format's first two bytes are the tag
                format.tag = ReadU16(body + 24);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = body;
            sampleBytes = length;
        }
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
    const std::size_t count = sampleBytes / (step * static_cast<std::size_t>(format.channels)) *
                              static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> pcm(count);
    for (std::size_t i = 0; i < count; ++i)
        pcm[i] = ToSample16(samples + i * step, format);
    return std::make_shared<AudioClip>(format.channels, format.frequency, std::move(pcm));
}

// The decoder is given its working memory: its own allocations leak on some damaged files.
struct VorbisStream {
    std::vector<char> memory;
    stb_vorbis* stream = nullptr;

    ~VorbisStream()
    {
        if (stream)
            stb_vorbis_close(stream);
    }

    // Opens the bytes with working memory of 256 KB, doubled while the decoder asks for more, up to 16 MB.
    bool Open(const std::vector<unsigned char>& bytes)
    {
        int failure = VORBIS_outofmem;
        for (std::size_t size = 256 * 1024; !stream && failure == VORBIS_outofmem && size <= 16 * 1024 * 1024; size *= 2) {
            memory.assign(size, 0);
            const stb_vorbis_alloc alloc{memory.data(), static_cast<int>(memory.size())};
            stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, &alloc);
        }
        return stream != nullptr;
    }
};

std::shared_ptr<FileAsset> LoadOgg(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VorbisStream vorbis;
    if (!in.good() && !in.eof()) {
        error = "cannot be read";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !vorbis.Open(bytes)) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.stream);
    if (info.channels < 1 || info.channels > 2) {
        error = "only mono and stereo sounds are read";
        return nullptr;
    }
    std::vector<std::int16_t> pcm;
    std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
    while (const int frames = stb_vorbis_get_samples_short_interleaved(vorbis.stream, info.channels, block.data(),
                                                                       static_cast<int>(block.size())))
        pcm.insert(pcm.end(), block.begin(), block.begin() + frames * info.channels);
    return std::make_shared<AudioClip>(info.channels, static_cast<int>(info.sample_rate), std::move(pcm));
}

const bool registeredWav = FileLoaders::Register(".wav", &LoadWav);
const bool registeredOgg = FileLoaders::Register(".ogg", &LoadOgg);

} // namespace

} // namespace engine
