#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Game {

// Turns experience into levels: each level's threshold grows by PercenOfExpForNextLevel over the last.
class LevelManager : public engine::Component {
public:
    int ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f;
    int ExpForNextLevel = 0;
    engine::Event<> OnLevelUpAction;

    // The registered manager; throws "LevelManager is not initialized" when there is none.
    static LevelManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Adds experience (with the VIP bonus when asked) and performs every level-up it reaches; the surplus
    // carries over without the bonus.
    void AddExperience(int exp, bool useVIPmult);
    // `exp` grown `lvl` times by the growth factor, truncated at every step.
    int CalculateExpForLvl(int lvl, int exp) const;

    void Awake() override;

    static void Declare(engine::Declaration<LevelManager>& d);

private:
    void LevelUp();

    static inline engine::Ref<LevelManager> instance;
};

} // namespace Game
