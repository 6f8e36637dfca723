/*
 * Checks how a trigger type pulled on the controller reaches the actions entered for it, in which
 * order and with which objects. The fixture builds a sleeping hero, fills the controller's
 * triggers and wakes it; PullActionTrigger then calls Act on the matching actions, and these write
 * their label and the number of objects into one shared log that the tests compare. The last test
 * takes the other way in, with the hero and its triggers read from a JSON template.
 */
#include "src/character/actions/PlayerActionController.h"

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game::Character::PlayerActions;
using engine::GameObject;

namespace {

// Stands in for the hero's context component.
class StandInContext final : public engine::Component, public IPlayerContext {
public:
    // Null will do, because the logging actions keep the context only to be compared and ask
    // nothing of it.
    Game::StuffHelper* GetStuffHelper() override { return nullptr; }
    static void Declare(engine::Declaration<StandInContext>&) {}
};

// Writes its name and what it was handed into a shared log.
class LoggingAction final : public BasePlayerAction {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;
    int inits = 0;
    IPlayerContext* Context() const { return context; }

    // The base call must stay: it hands the context on to the base, and Context() returns what the
    // base holds. The counter shows whether a second Init took place.
    void Init(IPlayerContext* newContext) override
    {
        BasePlayerAction::Init(newContext);
        ++inits;
    }
    void Act(std::span<engine::Object* const> theObjects) override
    {
        // Only the count is logged, so action A handed one object writes "A:1".
        log->push_back(label + ":" + std::to_string(theObjects.size()));
    }
    // The label can come from a template; the log pointer cannot, and must be set in code before
    // the first Act.
    static void Declare(engine::Declaration<LoggingAction>& d) { d.Inherit<BasePlayerAction>().Field("label", &LoggingAction::label); }
};
// Both types are registered so that the JSON template below can name them.
ENGINE_REGISTER_TYPE(StandInContext);
ENGINE_REGISTER_TYPE(LoggingAction);

class PlayerActionControllerTest : public ::testing::Test {
protected:
    // A hero with its context, the actions named, and the controller set up from `entries` when woken.
    PlayerActionController& Hero(const std::vector<std::pair<PlayerActionTriggerTypes, std::vector<const char*>>>& entries)
    {
        hero = GameObject::Create("Hero");
        // The hero sleeps while it is put together, so the controller does not wake before its
        // triggers are filled in.
        hero->SetActive(false);
        context = hero->AddComponent<StandInContext>();
        auto* controller = hero->AddComponent<PlayerActionController>();
        for (const auto& [type, labels] : entries) {
            PlayerActionTrigger trigger;
            trigger.triggerType = type;
            for (const char* label : labels)
                trigger.actions.emplace_back(Action(label));
            controller->triggers.push_back(std::move(trigger));
        }
        hero->SetActive(true);
        return *controller;
    }
    // Returns the action with this label or adds one to the hero, so `made` holds each label once,
    // in order of creation.
    LoggingAction* Action(const char* label)
    {
        for (LoggingAction* action : made)
            if (action->label == label)
                return action;
        auto* action = hero->AddComponent<LoggingAction>();
        action->label = label;
        action->log = &log;
        made.push_back(action);
        return action;
    }

    // Declared first, so the runtime is constructed before the other members and destroyed after
    // them.
    engine::Runtime runtime;
    GameObject* hero = nullptr;
    StandInContext* context = nullptr;
    std::vector<LoggingAction*> made;
    std::vector<std::string> log;
};

TEST_F(PlayerActionControllerTest, EntriesOfOneTypeRunAsOneTriggerInTemplateOrder)
{
    using enum PlayerActionTriggerTypes;
    // The two OnVehicleExitEnd entries are split by another type on purpose: A, B and D must still
    // run as one row.
    PlayerActionController& controller =
        Hero({{OnVehicleExitEnd, {"A"}}, {OnVehicleEnterStart, {"C"}}, {OnVehicleExitEnd, {"B", "D"}}});
    // Any object will do as the vehicle, as only the number passed is logged.
    engine::Object* vehicle = hero;
    engine::Object* const passed[] = {vehicle};
    controller.PullActionTrigger(OnVehicleExitEnd, passed);
    EXPECT_EQ(log, (std::vector<std::string>{"A:1", "B:1", "D:1"}));
    log.clear();
    controller.PullActionTrigger(OnVehicleEnterStart, {});
    EXPECT_EQ(log, std::vector<std::string>{"C:0"}); // an action may ignore what it is handed
    log.clear();
    controller.PullActionTrigger(OnVehicleExitStart, passed); // no entry of that type
    controller.PullActionTrigger(Default, passed);
    EXPECT_TRUE(log.empty());
    // Each action is initialised once, with the hero's context.
    for (LoggingAction* action : made) {
        EXPECT_EQ(action->inits, 1) << action->label;
        EXPECT_EQ(action->Context(), context) << action->label;
    }
    // The first entry of the type has taken in the actions of the later one: A, B and D.
    EXPECT_EQ(controller.triggers[0].GetActions().size(), 3u);
}

TEST_F(PlayerActionControllerTest, AddedActionsFollowTheTemplatesAndDestroyedOnesAreLeftOut)
{
    using enum PlayerActionTriggerTypes;
    PlayerActionController& controller = Hero({{OnVehicleEnterEnd, {"A", "B"}}});
    PlayerActionTrigger& trigger = controller.triggers[0];
    // E is made after the hero woke and reaches the trigger only through AddActions.
    IPlayerAction* const extra[] = {Action("E")};
    trigger.AddActions(extra);
    EXPECT_EQ(trigger.GetType(), OnVehicleEnterEnd);
    // Destroys A; made[0] must not be used from here on. B and E have to keep their order.
    engine::Object::DestroyImmediate(made[0]);
    controller.PullActionTrigger(OnVehicleEnterEnd, {});
    EXPECT_EQ(log, (std::vector<std::string>{"B:0", "E:0"}));
    EXPECT_EQ(trigger.GetActions().size(), 2u);
}

// The hero template names the trigger types and the actions on its own objects.
TEST_F(PlayerActionControllerTest, TheTemplateGivesTheTriggersByTypeName)
{
    // The references are paths that begin with the root's own name, and each also names the
    // component wanted on that object.
    auto document = engine::DataDocument::Parse(R"({"name": "Hero", "components": [
        {"type": "StandInContext"},
        {"type": "PlayerActionController", "fields": {"triggers": [
            {"triggerType": "OnVehicleEnterStart", "actions": [{"ref": "Hero/Hide", "component": "LoggingAction"}]},
            {"triggerType": "OnVehicleExitEnd", "actions": [{"ref": "Hero/Show", "component": "LoggingAction"}]}]}}],
      "children": [
        {"name": "Hide", "components": [{"type": "LoggingAction", "fields": {"label": "hide"}}]},
        {"name": "Show", "components": [{"type": "LoggingAction", "fields": {"label": "show"}}]}]})");
    ASSERT_TRUE(document);
    engine::LogCapture capture;
    engine::ObjectBuilder builder(false, engine::SceneManager::GetActiveScene().Handle(), "test");
    GameObject& built = builder.Build(document->Root(), nullptr);
    // The objects exist before the fields are read, since the triggers refer to children by path.
    // Activation comes last, so the controller wakes with its triggers filled.
    builder.ReadFields();
    builder.Activate();
    EXPECT_EQ(capture.Entries().size(), 0u);
    // Act writes through this pointer, so it has to be set before the first pull.
    for (LoggingAction* action : built.GetComponentsInChildren<LoggingAction>())
        action->log = &log;
    auto* controller = built.GetComponent<PlayerActionController>();
    ASSERT_NE(controller, nullptr);
    // Pulled in the opposite order to the template, so the log shows that the type selects the
    // trigger and not its place in the list.
    controller->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleExitEnd, {});
    controller->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {});
    EXPECT_EQ(log, (std::vector<std::string>{"show:0", "hide:0"}));
}

} // namespace
