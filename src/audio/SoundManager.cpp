#include "src/audio/SoundManager.h"

#include "src/core/BaseProfile.h"

namespace Game::Audio {

SoundManager::SoundManager() : soundValue(BaseProfile::SoundVolume()) {}

SoundManager& SoundManager::instance()
{
    static SoundManager manager;
    return manager;
}

} // namespace Game::Audio
