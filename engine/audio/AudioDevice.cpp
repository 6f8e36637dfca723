/*
 * Plays voices through OpenAL, either on a sound device or on a loopback output that mixes when
 * Render asks for samples. Open builds the device, the context and one source per voice, and gives
 * null on failure. Each clip gets an OpenAL buffer when first started, kept in a list sorted by
 * clip address. Start and Update expect the context to be current already, so they belong between
 * BeginChanges and EndChanges, which also group the changes where the extension exists; Seek, Stop
 * and Render make it current themselves.
 */
#include "engine/audio/internal/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace engine {

namespace {

// The extension entry points, looked up once per process.
struct Extensions {
    LPALCLOOPBACKOPENDEVICESOFT openLoopback = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALDEFERUPDATESSOFT defer = nullptr;
    LPALPROCESSUPDATESSOFT process = nullptr;
};

Extensions& Soft()
{
    // The loopback functions can be looked up here without a device; the deferral ones stay null
    // until Open has a current context to ask.
    static Extensions found = [] {
        Extensions e;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            e.openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            e.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        }
        return e;
    }();
    return found;
}

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// The listener's frame (x right, y up, z forward) in OpenAL's (x right, y up, -z forward).
void Place(ALuint source, const VoiceSettings& settings)
{
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcef(source, AL_PITCH, std::max(settings.pitch, 0.001f));
    // Sources are relative to the listener, so only z changes sign: (1, 0, 5) becomes (1, 0, -5).
    alSource3f(source, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output, int voices)
{
    std::unique_ptr<AudioDevice> made(new AudioDevice());
    ALCdevice* device = nullptr;
    if (output == AudioOutput::Device) {
        device = alcOpenDevice(nullptr);
        if (!device)
            Log::Info("audio: no sound device could be opened; the game plays on silently");
    }
    Extensions& soft = Soft();
    // Reached when loopback was asked for and also when the sound device failed to open, so both
    // cases share one path.
    if (!device) {
        if (!soft.openLoopback) {
            Log::Error("audio: OpenAL has no loopback output; sounds play without a device");
            return nullptr;
        }
        device = soft.openLoopback(nullptr);
        made->loopback = true;
    }
    if (!device) {
        Log::Error("audio: the OpenAL loopback output cannot be opened; sounds play without a device");
        return nullptr;
    }
    made->device = device;
    // Stereo float is the layout Render writes. The 0 ends the list, and mono and stereo sources
    // are each requested up to the number of voices.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY, AudioSystem::MixFrequency, ALC_MONO_SOURCES, voices,
                                         ALC_STEREO_SOURCES, voices, 0};
    const ALCint deviceAttributes[] = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices, 0};
    ALCcontext* context = alcCreateContext(device, made->loopback ? loopbackAttributes : deviceAttributes);
    made->context = context;
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Error("audio: no OpenAL context could be made; sounds play without a device");
        return nullptr; // the destructor closes what was opened
    }
    // The audio system works out the distance fade itself (it ranks the voices by it); OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    made->sources.resize(static_cast<std::size_t>(voices));
    alGenSources(voices, made->sources.data());
    if (alGetError() != AL_NO_ERROR) {
        // No names were generated, so the destructor must find none to delete.
        made->sources.clear();
        Log::Error("audio: OpenAL cannot give {} voices; sounds play without a device", voices);
        return nullptr;
    }
    made->buffers.reserve(BufferRoom);
    for (ALuint source : made->sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Needs the context made current above; once found, the pointers serve later devices too.
    if (!soft.defer && alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        soft.defer = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        soft.process = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    }
    return made;
}

AudioDevice::~AudioDevice()
{
    if (context) {
        alcMakeContextCurrent(AsContext(context));
        if (!sources.empty()) {
            // A buffer still attached to a source cannot be deleted, so the sources are stopped,
            // detached and deleted first.
            for (ALuint source : sources) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
            }
            alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        }
        for (const Buffer& buffer : buffers)
            alDeleteBuffers(1, &buffer.name);
        // The context is released before it is destroyed, and must be gone before its device is
        // closed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context));
    }
    if (device)
        alcCloseDevice(AsDevice(device));
}

std::uint32_t AudioDevice::BufferFor(const std::shared_ptr<AudioClip>& clip)
{
    const auto byKey = [](const Buffer& b, const AudioClip* key) { return b.key < key; };
    auto at = std::lower_bound(buffers.begin(), buffers.end(), clip.get(), byKey);
    if (at != buffers.end() && at->key == clip.get()) {
        // The list does not keep clips alive, so a matching address alone does not prove it is the
        // same clip.
        if (!at->clip.expired())
            return at->name;
        // Another clip was made where a dead one lay: its buffer no longer fits.
        alDeleteBuffers(1, &at->name);
        at->clip = clip;
    } else {
        if (buffers.size() >= forgetAt) {
            // The sweep removes entries and invalidates the position, so it is searched for again.
            ForgetDeadClips();
            at = std::lower_bound(buffers.begin(), buffers.end(), clip.get(), byKey);
        }
        at = buffers.insert(at, Buffer{clip.get(), clip, 0});
    }
    alGenBuffers(1, &at->name);
    const auto& data = clip->Data();
    alBufferData(at->name, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(std::int16_t)), clip->Frequency());
    return at->name;
}

void AudioDevice::ForgetDeadClips()
{
    std::erase_if(buffers, [](const Buffer& b) {
        if (!b.clip.expired())
            return false;
        alDeleteBuffers(1, &b.name);
        return true;
    });
    // Doubling keeps sweeps rare: 100 live entries put the next one at 200, and 10 put it at 64.
    forgetAt = std::max<std::size_t>(64, buffers.size() * 2);
}

void AudioDevice::Start(int voice, const std::shared_ptr<AudioClip>& clip, float time, const VoiceSettings& settings)
{
    const ALuint source = sources[static_cast<std::size_t>(voice)];
    // A playing source refuses a new buffer, so it is stopped first. The time offset applies to
    // the attached buffer, so it is set after attaching and before playing.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Place(source, settings);
    alSourcef(source, AL_SEC_OFFSET, time);
    alSourcePlay(source);
}

void AudioDevice::Update(int voice, const VoiceSettings& settings) { Place(sources[static_cast<std::size_t>(voice)], settings); }

void AudioDevice::Seek(int voice, float time)
{
    MakeCurrent();
    alSourcef(sources[static_cast<std::size_t>(voice)], AL_SEC_OFFSET, time);
}

void AudioDevice::Stop(int voice)
{
    MakeCurrent();
    const ALuint source = sources[static_cast<std::size_t>(voice)];
    alSourceStop(source);
    // Detaching lets the buffer be deleted once its clip is gone.
    alSourcei(source, AL_BUFFER, 0);
}

void AudioDevice::MakeCurrent()
{
    if (alcGetCurrentContext() != AsContext(context))
        alcMakeContextCurrent(AsContext(context));
}

void AudioDevice::BeginChanges()
{
    MakeCurrent();
    if (Soft().defer)
        Soft().defer();
}

void AudioDevice::EndChanges()
{
    if (Soft().process)
        Soft().process();
}

bool AudioDevice::Render(float* out, int frames)
{
    // A real device pulls its own mix, so only loopback output can be rendered by hand. The output
    // must hold two floats per frame: 512 frames take 1024.
    if (!loopback || !Soft().render)
        return false;
    MakeCurrent();
    Soft().render(AsDevice(device), out, frames);
    return true;
}

} // namespace engine
