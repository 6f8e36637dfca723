// The quest arrow: the on-screen static mark follows the marked quest's current target while the player keeps
// the arrow on, and hides otherwise.
#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"
#include "src/quests/QwestProfile.h"
#include "src/quests/UIMarkManager.h"

#include "support/EngineTest.h"
#include "support/TestProfile.h"

#include <gtest/gtest.h>

namespace {

using Game::GlobalComponent::UIMarkManager;
using Game::GlobalComponent::UIMarkViewBase;
using Game::GlobalComponent::Qwest::GameEventManager;
namespace Quests = Game::GlobalComponent::Qwest;

// Sets the target directly, with no quest document; null stands for a task that has no place.
class PlacedTask final : public Quests::BaseTask {
public:
    explicit PlacedTask(engine::Transform* at) { Target = at; }
};

// Puts a task in progress without starting the quest. The tests pass the address of a local task,
// declared before the quest so that it outlives it.
class RunningQuest final : public Quests::Qwest {
public:
    explicit RunningQuest(Quests::BaseTask* task) { currentTask = task; }
};

class QuestArrowTest : public EngineTest {
protected:
    QuestArrowTest()
    {
        hub = engine::GameObject::Create("Hub")->AddComponent<GameEventManager>();
        mark = engine::GameObject::Create("Mark")->AddComponent<UIMarkViewBase>();
        place = &engine::GameObject::Create("Place")->transform();
    }
    // Kept out of the constructor so that one test can run with no mark manager at all. Call it
    // before refreshing the arrow, or the mark is left as it was.
    UIMarkManager* Marks()
    {
        UIMarkManager* marks = engine::GameObject::Create("Marks")->AddComponent<UIMarkManager>();
        marks->m_StaticMark.mark = mark;
        return marks;
    }

    TestProfile profile;
    GameEventManager* hub = nullptr;
    UIMarkViewBase* mark = nullptr;
    engine::Transform* place = nullptr;
};

TEST_F(QuestArrowTest, WithoutAMarkManagerNothingIsTouched)
{
    PlacedTask task(place);
    RunningQuest quest(&task);
    hub->MarkedQwest = &quest;
    hub->RefreshQwestArrow();
    EXPECT_TRUE(mark->gameObject().ActiveSelf());
}

TEST_F(QuestArrowTest, TheMarkShowsTheMarkedQuestsTargetOnlyWhileThereIsOneAndTheArrowIsOn)
{
    UIMarkManager* marks = Marks();
    PlacedTask placed(place), nowhere(nullptr);
    RunningQuest toPlace(&placed), toNowhere(&nowhere), taskless(nullptr);
    struct Case {
        const char* what;
        Quests::Qwest* marked;
        bool arrowOn;
        bool shown;
    };
    // Only the first case has everything the mark needs: a marked quest, a current task with a
    // target, and the arrow on. Each of the others lacks one of these.
    const Case cases[] = {
        {"a target, arrow on", &toPlace, true, true},      {"a target, arrow off", &toPlace, false, false},
        {"no quest marked", nullptr, true, false},          {"a task without a target", &toNowhere, true, false},
        {"a quest without a current task", &taskless, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the opposite of what is expected, so a refresh that does nothing fails the
        // case.
        mark->gameObject().SetActive(!c.shown);
        Quests::QwestProfile::SetArrowShown(c.arrowOn);
        hub->MarkedQwest = c.marked;
        hub->RefreshQwestArrow();
        EXPECT_EQ(mark->gameObject().ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(marks->TargetStaticMark(), place);
        }
    }
}

TEST_F(QuestArrowTest, TheArrowIsOnUntilThePlayerSwitchesItOff)
{
    Marks();
    PlacedTask task(place);
    RunningQuest quest(&task);
    // The arrow setting is never written here, so the mark can only appear if an unset value
    // counts as on.
    mark->gameObject().SetActive(false);
    hub->MarkedQwest = &quest;
    hub->RefreshQwestArrow();
    EXPECT_TRUE(mark->gameObject().ActiveSelf());
}

} // namespace
