#include "src/quests/GameEventManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/NotInitializedException.h"
#include "src/core/ProgressReset.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestProfileList.h"
#include "src/quests/UIMarkManager.h"

namespace Game::GlobalComponent::Qwest {

GameEventManager& GameEventManager::Instance()
{
    if (!instance)
        throw NotInitializedException("GameEventManager");
    return *instance;
}

void GameEventManager::Awake() { instance = this; }

void GameEventManager::RefreshHubQwestArrow()
{
    if (instance)
        instance->RefreshQwestArrow();
}

void GameEventManager::RefreshQwestArrow() const
{
    UIMarkManager* marks = UIMarkManager::Instance();
    if (!marks)
        return;
    engine::Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    const bool shown = BaseProfile::ResolveValue(engine::EnumName(QwestProfileList::QwestArrow), true);
    if (target && shown) {
        marks->SetTargetStaticMark(target);
        marks->ActivateStaticMark(true);
    } else {
        marks->ActivateStaticMark(false);
    }
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::GameEventManager);

namespace {
const ProgressReset::Registration qwestKeysReset{ProgressResetStep::QwestKeys, &BaseProfile::ClearMemberKeys<QwestProfileList>};
} // namespace

} // namespace Game::GlobalComponent::Qwest
