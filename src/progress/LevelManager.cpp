/*
 * Adds experience to the player's stored values and turns it into levels and upgrade points. The
 * threshold is not stored with them: it is worked out from the level on waking and again after
 * each level-up. One large award can pass several thresholds, each handled by its own turn of the
 * loop.
 */
#include "src/progress/LevelManager.h"

#include "engine/core/Log.h"
#include "src/core/GameManager.h"
#include "src/core/NotInitializedException.h"
#include "src/progress/LevelUpListener.h"
#include "src/progress/PlayerInfoManager.h"

namespace Game {

LevelManager& LevelManager::Instance()
{
    if (!instance)
        throw NotInitializedException("LevelManager");
    return *instance;
}

void LevelManager::Awake()
{
    instance = this;
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
}

int LevelManager::CalculateExpForLvl(int lvl, int exp) const
{
    int t = exp;
    // With the default factor, 1000 grown three times goes 1100, 1210, 1331; zero times leaves it
    // unchanged.
    for (int i = 0; i < lvl; ++i)
        t = static_cast<int>(static_cast<float>(t) + PercenOfExpForNextLevel * static_cast<float>(t));
    return t;
}

void LevelManager::AddExperience(int exp, bool useVIPmult)
{
    PlayerInfoManager& info = PlayerInfoManager::Instance();
    for (;;) {
        info.ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
        const int experience = PlayerInfoManager::Experience();
        // A curve without a positive threshold would level up for ever.
        if (experience < ExpForNextLevel || ExpForNextLevel <= 0)
            return;
        const int threshold = ExpForNextLevel;
        LevelUp();
        // Must follow LevelUp, which raises the level this is computed from.
        ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
        PlayerInfoManager::SetExperience(0);
        // Experience of 1500 against a threshold of 1000 leaves 500, which the next turn adds to
        // the count just set to 0.
        exp = experience - threshold;
        useVIPmult = false;
    }
}

void LevelManager::LevelUp()
{
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() + 1);
    PlayerInfoManager::SetLevel(PlayerInfoManager::Level() + 1);
    // The new level and upgrade point are already set when listeners run, but ExpForNextLevel and
    // the experience still have their values from before the level-up.
    if (ILevelUpListener* listener = ILevelUpListener::Current())
        listener->LevelReached(PlayerInfoManager::Level());
    OnLevelUpAction.Invoke();
    if (Managers::GameManager::ShowDebugs)
        engine::Log::Info("new lvl: {}", PlayerInfoManager::Level());
}

void LevelManager::Declare(engine::Declaration<LevelManager>& d)
{
    d.Field("ExpForFirstLevel", &LevelManager::ExpForFirstLevel).Field("PercenOfExpForNextLevel", &LevelManager::PercenOfExpForNextLevel);
}

ENGINE_REGISTER_TYPE(Game::LevelManager);

} // namespace Game
