/*
 * Checks how sound files become clips and how a template fills in an audio source. Some tests load
 * fixture or shipped sounds through Resources::Load; others build WAV bytes in memory with Wav,
 * write them to a temporary data directory and load them from there. A sound is asked for by its
 * path under the data directory, without the extension. A path is loaded once, so each file a test
 * writes needs a name of its own. The template tests follow the fields of Prefabs/Speaker into a
 * copy and back again after a reset.
 */
#include "engine/audio/AudioTestSupport.h"
#include "engine/prefs/TempDirectory.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

class AudioClips : public AudioTest {};

TEST_F(AudioClips, WavAndOggFilesLoadByTypeWithTheirShape)
{
    struct Case {
        const char* path;
        int channels, frequency, samples;
    };
    // A quarter of a second at 22050 Hz is 5512.5 frames, so the files hold 5512, and 5512 / 22050
    // = 0.24998 s lies within the tolerance of 1e-4. Samples() counts per channel: the stereo clip
    // has 5512 samples but 11024 values in Data().
    for (const Case& c : {Case{"Sounds/Tone", 1, 22050, 5512}, Case{"Sounds/Stereo", 2, 22050, 5512}}) {
        const std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->Channels(), c.channels) << c.path;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.path;
        EXPECT_EQ(clip->Samples(), c.samples) << c.path;
        EXPECT_NEAR(clip->Length(), 0.25f, 1e-4f) << c.path;
        EXPECT_EQ(clip->Data().size(), static_cast<std::size_t>(c.samples * c.channels)) << c.path;
        EXPECT_EQ(Resources::Load<AudioClip>(c.path), clip) << "loaded once";
    }
}

// A file whose header claims a comment of four gigabytes is refused, once, with nothing read past it.
TEST_F(AudioClips, ADamagedOggFileIsRefused)
{
    LogCapture log;
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Damaged"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Damaged"), nullptr);
    // The second load gives null again without a second report.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Entries().front().message.find("Ogg Vorbis"), std::string::npos) << log.Entries().front().message;
}

// What the sound generator wrote loads: short mono clips at 22050 Hz.
TEST_F(AudioClips, TheShippedSoundsLoad)
{
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(CITY_ASSETS_DIR) / "Sounds")) {
        if (entry.path().extension() != ".wav")
            continue;
        // Turns a file found on disk into the name the loader takes: Sounds/x.wav under the assets
        // directory becomes Sounds/x, with forward slashes on every platform.
        const std::string path = std::filesystem::relative(entry.path(), CITY_ASSETS_DIR).replace_extension().generic_string();
        const std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->Channels(), 1) << path;
        EXPECT_EQ(clip->Frequency(), 22050) << path;
        EXPECT_GT(clip->Length(), 0.01f) << path;
        EXPECT_LE(clip->Length(), 2.0f) << path;
        ++count;
    }
    // Without this the test would pass on a folder with no WAV files, where the loop checks
    // nothing.
    EXPECT_GT(count, 0);
}

// A RIFF/WAVE file of one format chunk and one data chunk.
std::string Wav(int tag, int channels, int frequency, int bits, const std::string& data)
{
    // RIFF numbers are stored low byte first: 8000 is 0x1F40 and goes out as 40 1F. u32 writes its
    // low half first in the same way.
    auto u16 = [](int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; };
    auto u32 = [&](std::uint32_t v) { return u16(static_cast<int>(v & 0xffff)) + u16(static_cast<int>(v >> 16)); };
    // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
    const int block = channels * bits / 8;
    std::string fmt = u16(tag) + u16(channels) + u32(static_cast<std::uint32_t>(frequency)) +
                      u32(static_cast<std::uint32_t>(frequency * block)) + u16(block) + u16(bits);
    // The format fields take 16 bytes, so samples start at byte 44: 12 for RIFF, size and WAVE, 24
    // for the format chunk with its header, 8 for the data header. No pad byte is written, so data
    // must have an even length.
    std::string body = "WAVE" + std::string("fmt ") + u32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

class WavFiles : public AudioTest {
protected:
    // The directory member is already constructed when this body runs, so its path can be used
    // here.
    WavFiles() { Paths::SetDataDirectory(directory.Path()); }
    std::shared_ptr<AudioClip> Load(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the load reads them.
        std::ofstream(directory.Path() / (name + ".wav"), std::ios::binary) << bytes;
        return Resources::Load<AudioClip>(name);
    }
    TempDirectory directory;
};

// Every sample format reads as 16-bit samples: here half the full scale, then a quarter below zero.
TEST_F(WavFiles, SampleFormatsReadAs16BitSamples)
{
    float half = 0.5f, quarter = -0.25f;
    std::string floats(8, '\0');
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &quarter, 4);
    struct Case {
        const char* name;
        int tag, bits;
        std::string data;
    };
    // Each pair encodes 0.5 and -0.25. In 8 bits silence is 128, so 0xC0 is (192 - 128) / 128 =
    // 0.5 and 0x60 is (96 - 128) / 128 = -0.25. The wider integers are signed, low byte first: 00
    // 40 is 0x4000 = 16384.
    const Case cases[] = {
        {"Unsigned8", 1, 8, std::string{'\xc0', '\x60'}},
        {"Signed16", 1, 16, std::string{'\x00', '\x40', '\x00', '\xe0'}},
        {"Signed24", 1, 24, std::string{'\x00', '\x00', '\x40', '\x00', '\x00', '\xe0'}},
        {"Signed32", 1, 32, std::string{'\x00', '\x00', '\x00', '\x40', '\x00', '\x00', '\x00', '\xe0'}},
        {"Float32", 3, 32, floats},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<AudioClip> clip = Load(c.name, Wav(c.tag, 1, 8000, c.bits, c.data));
        ASSERT_NE(clip, nullptr) << c.name;
        ASSERT_EQ(clip->Samples(), 2) << c.name;
        EXPECT_NEAR(clip->Data()[0], 16384, 2) << c.name;
        EXPECT_NEAR(clip->Data()[1], -8192, 2) << c.name;
        EXPECT_EQ(clip->Frequency(), 8000) << c.name;
    }
    // Twelve bytes at 2 channels of 2 bytes make 3 frames.
    const std::shared_ptr<AudioClip> stereo = Load("Stereo", Wav(1, 2, 11025, 16, std::string(12, '\x01')));
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Samples(), 3);
}

// Bad files are refused with the reason, once, and never read past their end.
TEST_F(WavFiles, BadFilesAreRefusedWithTheReason)
{
    std::string cut = Wav(1, 1, 8000, 16, std::string(8, '\0'));
    // The data chunk still claims 8 bytes, but only 4 are left.
    cut.resize(cut.size() - 4);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // In NoData the first 36 bytes are the RIFF header and the whole format chunk, so the file
    // ends just before the data chunk.
    const Case cases[] = {
        {"Text", "hello, world", "not a RIFF/WAVE file"},
        {"Cut", cut, "a chunk runs past the end of the file"},
        {"Adpcm", Wav(2, 1, 8000, 4, std::string(4, '\0')), "only integer PCM"},
        {"Surround", Wav(1, 6, 8000, 16, std::string(24, '\0')), "only mono and stereo"},
        {"NoData", Wav(1, 1, 8000, 16, "").substr(0, 36), "no sample data"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Load(c.name, c.bytes), nullptr) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_NE(log.Entries().front().message.find(c.reason), std::string::npos) << log.Entries().front().message;
    }
}

// A template sets every field of its source, and its copies have them too.
TEST_F(AudioClips, TemplatesSetTheSourceFields)
{
    Template* speaker = Resources::LoadTemplate("Prefabs/Speaker");
    ASSERT_NE(speaker, nullptr);
    const AudioSource* source = speaker->Instantiate()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), Resources::Load<AudioClip>("Sounds/Tone"));
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->Mute());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 40.0f);
    EXPECT_EQ(source->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(source->Priority(), 64);
    EXPECT_EQ(source->Group(), AudioGroup::Interface);
    EXPECT_FALSE(source->IsPlaying());
}

// A pooled copy is deactivated on return and reset on take: it comes back silent, with its template's fields.
TEST_F(AudioClips, APooledCopyComesBackSilentWithItsTemplatesFields)
{
    GameObject* copy = Resources::LoadTemplate("Prefabs/Speaker")->Instantiate();
    AudioSource* source = copy->GetComponent<AudioSource>();
    source->SetVolume(0.1f);
    source->SetLoop(false);
    source->SetClip(Tone(1.0f));
    source->Play();
    source->PlayOneShot(Tone(1.0f));
    Frames(2, 0.1f);
    copy->SetActive(false);
    // The reset happens while the copy is inactive, so the template's values are in place before
    // it becomes active again.
    copy->ResetToTemplate();
    copy->SetActive(true);
    // One frame passes before the checks, so a sound that came back with the activation would
    // show.
    Frames(1, 0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio().VoicesInUse(), 0);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Clip(), Resources::Load<AudioClip>("Sounds/Tone"));
}

} // namespace
