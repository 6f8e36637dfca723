/*
 * Holds the accessor through which Get reaches the sound settings, starting with a silent one so
 * that Get works before Provide is called.
 */
#include "src/core/IGameSound.h"

namespace Game {

namespace {

class SilentSound final : public IGameSound {
public:
    void GameSoundMuted(bool) override {}
    bool MusicMuted() override { return false; }
    void MusicMuted(bool) override {}
    void PlayInterfaceSound(std::shared_ptr<engine::AudioClip>, const engine::Vector3&) override {}
};

IGameSound& Silent()
{
    static SilentSound silent;
    return silent;
}

IGameSound::Provider& Registered()
{
    // Built on first use, so Provide can run while other files' statics are still being
    // initialised.
    static IGameSound::Provider provider = &Silent;
    return provider;
}

} // namespace

void IGameSound::Provide(Provider provider) { Registered() = provider; }

IGameSound& IGameSound::Get() { return Registered()(); }

} // namespace Game
