/*
 * Tests how a GameEvent asset passes a raise to its listeners: enabling a listener registers it,
 * disabling removes it, and Raise walks the list from the newest to the oldest. Each listener runs
 * its wired Response, which calls operations on EventProbe components, and these write their
 * object's name into the shared list heard. Comparing that list with the expected names proves
 * both who was reached and in what order.
 */
#include "support/EngineTest.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "src/core/GameEvent.h"
#include "src/core/GameEventListener.h"

#include <string>
#include <vector>

using namespace engine;
using Game::Events::GameEvent;
using Game::Events::GameEventListener;

namespace {
// Shared by every test in this file; the fixture's constructor empties it, and tests that raise
// repeatedly clear it between raises.
std::vector<std::string> heard;

// What the responses call: records its object's name, or switches its object off.
struct EventProbe : Component {
    void Record() { heard.push_back(gameObject().Name()); }
    void SwitchOff() { gameObject().SetActive(false); }
    // Responses find their target by these names, so the strings passed to AddCall must match
    // them.
    static void Declare(Declaration<EventProbe>& d) { d.Operation("Record", &EventProbe::Record).Operation("SwitchOff", &EventProbe::SwitchOff); }
};
} // namespace

ENGINE_REGISTER_TYPE(EventProbe);

namespace {
class GameEventTest : public EngineTest {
protected:
    GameEventTest() { heard.clear(); }

    GameEvent& Event() { return *Resources::Load<GameEvent>("Config/TestGameEvent"); }

    // An enabled listener of the test event on a new object; its response records the object's name.
    GameEventListener& Listener(const std::string& name)
    {
        GameObject* object = GameObject::Create(name);
        // The object stays inactive while it is wired, so the listener is first enabled with its
        // Event already set. Added to an active object, it would be enabled without an event and
        // log a warning.
        object->SetActive(false);
        auto* probe = object->AddComponent<EventProbe>();
        auto* listener = object->AddComponent<GameEventListener>();
        listener->Event = &Event();
        listener->Response.AddCall(*probe, "Record");
        object->SetActive(true);
        return *listener;
    }
};
} // namespace

TEST_F(GameEventTest, RaiseRunsListenersFromTheLastRegisteredToTheFirst)
{
    Event().Raise(); // nobody listens yet
    EXPECT_TRUE(heard.empty());

    Listener("A");
    Listener("B");
    Listener("C");
    Event().Raise();

    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(GameEventTest, ResponseThatSwitchesOffItsOwnListenerLeavesTheOthersInTheWalk)
{
    const std::vector<std::string> names = {"A", "B", "C"};
    // Each position takes a turn as the quitter, since removing the last, middle or first entry
    // shifts a list being walked in different ways.
    for (std::size_t switching = 0; switching < names.size(); ++switching) {
        SCOPED_TRACE(names[switching]);
        heard.clear();
        std::vector<GameEventListener*> listeners;
        for (const std::string& name : names)
            listeners.push_back(&Listener(name));
        GameEventListener& quitter = *listeners[switching];
        // The call is added after Record, so the quitter still notes its own name before it
        // switches off.
        quitter.Response.AddCall(*quitter.GetComponent<EventProbe>(), "SwitchOff");

        Event().Raise();
        // All three are still heard in this raise; the removal shows only in the next one.
        EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
        EXPECT_FALSE(quitter.IsActiveAndEnabled());

        heard.clear();
        Event().Raise();
        std::vector<std::string> remaining = {"C", "B", "A"};
        std::erase(remaining, names[switching]);
        EXPECT_EQ(heard, remaining);

        // The event outlives this round, so its listeners must go at once, or the next round would
        // hear them as well.
        for (GameEventListener* listener : listeners)
            Object::DestroyImmediate(&listener->gameObject());
    }
}

TEST_F(GameEventTest, ResponseThatSwitchesOffAListenerNotYetReachedSkipsOnlyThatOne)
{
    GameEventListener& a = Listener("A");
    Listener("B");
    GameEventListener& c = Listener("C");
    // C runs first and switches A off before the walk gets there; B, in between, must still be
    // heard.
    c.Response.AddCall(*a.GetComponent<EventProbe>(), "SwitchOff");

    Event().Raise();

    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B"}));
}

TEST_F(GameEventTest, OnlyEnabledListenersHearARaise)
{
    GameEventListener& a = Listener("A");
    GameEventListener& b = Listener("B");

    b.SetEnabled(false);
    Event().Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));

    heard.clear();
    b.SetEnabled(true); // re-registers, now as the last one
    a.gameObject().SetActive(false);
    Event().Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"B"}));

    heard.clear();
    Object::Destroy(&b.gameObject());
    // Destroy takes effect at the end of the frame, so one has to pass before the raise.
    Frames(1);
    Event().Raise();
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameEventTest, AListenerIsListedOnceHoweverOftenItRegisters)
{
    GameEventListener& a = Listener("A");
    // A is already registered from being enabled; this and the direct registration below would
    // make it heard three times if duplicates were kept.
    a.OnEnable();
    Event().RegisterListener(a);

    Event().Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));

    heard.clear();
    Event().UnregisterListener(a);
    Event().UnregisterListener(a); // not listed any more: nothing happens
    Event().Raise();
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameEventTest, ListenerPlacedInASceneRunsItsWiredResponse)
{
    SceneManager::LoadSceneNow("GameEvents");
    auto* listener = GameObject::Find("Alarm")->GetComponent<GameEventListener>();
    ASSERT_NE(listener, nullptr);
    // The scene's reference and the loaded asset must be the same object, or a raise on one would
    // not reach listeners of the other.
    EXPECT_EQ(listener->Event.Get(), &Event());

    Event().Raise();
    // The listener sits on Alarm but its response calls a probe on Door, so the name heard is that
    // of the target.
    EXPECT_EQ(heard, (std::vector<std::string>{"Door"}));

    heard.clear();
    listener->OnEventRaised();
    EXPECT_EQ(heard, (std::vector<std::string>{"Door"}));
}

TEST_F(GameEventTest, ListenerWithoutAnEventSaysSo)
{
    // The capture has to exist before the component is added, because the warning is logged during
    // that step.
    LogCapture log;
    GameObject::Create("Deaf")->AddComponent<GameEventListener>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameEventListener on \"Deaf\" has no event to listen to"));
}
