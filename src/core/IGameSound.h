#pragma once

#include <memory>

namespace engine {
class AudioClip;
struct Vector3;
} // namespace engine

namespace Game {

// What the core asks of the game's sound settings: pausing mutes the game sounds, the privacy notice mutes the
// music while it is shown and plays its accept sound. The audio subsystem's sound manager provides it.
class IGameSound {
public:
    virtual void GameSoundMuted(bool muted) = 0;
    virtual bool MusicMuted() = 0;
    virtual void MusicMuted(bool muted) = 0;
    // Plays the clip once at the position as an interface sound (heard through a pause).
    virtual void PlayInterfaceSound(std::shared_ptr<engine::AudioClip> clip, const engine::Vector3& position) = 0;

    using Provider = IGameSound& (*)();
    // Set once, by the provider's own source file, before the game starts.
    static void Provide(Provider provider);
    // The provided sound settings; a silent stand-in in a program built without them.
    static IGameSound& Get();

protected:
    ~IGameSound() = default;
};

} // namespace Game
