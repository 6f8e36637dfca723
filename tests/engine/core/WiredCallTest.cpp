/*
 * Checks that a WiredCall, a list of calls that each name a target component and an operation,
 * runs them in order and that one which cannot run is logged without holding up the rest. The
 * lists come from scene or template data or are built with AddCall. Lamps write to one shared
 * journal under the name of their object, so order and target can be read off it; the fixture
 * empties it before each test.
 */
#include "support/EngineTest.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Resources.h"
#include "engine/core/WiredCall.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> journal;

struct WiredLamp : Component {
    void TurnOn() { journal.push_back(gameObject().Name() + " on"); }
    void TurnOff() { journal.push_back(gameObject().Name() + " off"); }
    void Burst() { throw std::runtime_error("bulb burst"); }
    // Not a std::exception, which makes the log line end in "unknown exception".
    void Short() { throw 1; }
    // Acts on every lamp at once, so it belongs to the type rather than to one lamp.
    static void BlackOut() { journal.push_back("black-out"); }
    static void Declare(Declaration<WiredLamp>& d)
    {
        d.Operation("TurnOn", &WiredLamp::TurnOn)
            .Operation("TurnOff", &WiredLamp::TurnOff)
            .Operation("Burst", &WiredLamp::Burst)
            .Operation("Short", &WiredLamp::Short)
            .Operation("BlackOut", &WiredLamp::BlackOut);
    }
};

struct WiredSwitch : Component {
    WiredCall onPress;
    // When this runs as one of the calls of onPress, it adds to the very list that is being
    // invoked.
    void Grow() { onPress.AddCall(*this, "Grow"); }
    // Declaring onPress as a field is what lets scene and template data fill its list of calls.
    static void Declare(Declaration<WiredSwitch>& d) { d.Field("onPress", &WiredSwitch::onPress).Operation("Grow", &WiredSwitch::Grow); }
};
} // namespace

ENGINE_REGISTER_TYPE(WiredLamp);
ENGINE_REGISTER_TYPE(WiredSwitch);

namespace {
class WiredCallTest : public EngineTest {
protected:
    WiredCallTest() { journal.clear(); }
};
} // namespace

TEST_F(WiredCallTest, CallsReadFromDataRunInOrderAndUndeclaredOperationsAreSkipped)
{
    LogCapture log;
    SceneManager::LoadSceneNow("WiredCalls");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "A wired call without an operation is skipped: {\"target\":{\"ref\":\"Lamp\",\"component\":\"WiredLamp\"}}"));
    // Cleared after loading, so the error about "Explode" below must come from Invoke.
    log.Clear();

    GameObject::Find("Switch")->GetComponent<WiredSwitch>()->onPress.Invoke();

    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp on", "Lamp off"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WiredLamp has no operation named \"Explode\""));
}

// A static operation is called through a component of its type like any other.
TEST_F(WiredCallTest, AStaticOperationIsCalledByNameThroughItsType)
{
    auto* lamp = GameObject::Create("Lamp")->AddComponent<WiredLamp>();
    WiredCall call;
    call.AddCall(*lamp, "TurnOn");
    call.AddCall(*lamp, "BlackOut");
    call.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp on", "black-out"}));
}

TEST_F(WiredCallTest, CallWhoseTargetIsGoneIsLoggedAndTheRestRun)
{
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    WiredCall call;
    call.AddCall(*first->AddComponent<WiredLamp>(), "TurnOn");
    call.AddCall(*second->AddComponent<WiredLamp>(), "TurnOn");
    Object::Destroy(first);
    // Destroy takes effect at the end of a frame; without one the first lamp would still answer.
    Frames(1);

    LogCapture log;
    call.Invoke();

    EXPECT_EQ(journal, (std::vector<std::string>{"Second on"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The wired call \"TurnOn\" has no target"));
}

TEST_F(WiredCallTest, ThrowingCallsAreLoggedWithTheirTargetAndTheRestRun)
{
    auto* lamp = GameObject::Create("Lamp")->AddComponent<WiredLamp>();
    WiredCall call;
    // A call that throws comes right before each of the good ones, so both lamp entries depend on
    // the list going on.
    for (const char* operation : {"Burst", "TurnOn", "Short", "TurnOff"})
        call.AddCall(*lamp, operation);

    LogCapture log;
    call.Invoke();

    EXPECT_EQ(journal, (std::vector<std::string>{"Lamp on", "Lamp off"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The wired call \"Burst\" to WiredLamp on \"Lamp\" failed: bulb burst"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The wired call \"Short\" to WiredLamp on \"Lamp\" failed: unknown exception"));
}

TEST_F(WiredCallTest, InstantiatedCopyCallsItsOwnTargets)
{
    Template* t = Resources::LoadTemplate("Prefabs/WiredSwitch");
    ASSERT_NE(t, nullptr);
    GameObject* copy = t->Instantiate(Vector3::Zero(), Quaternion::Identity());
    // Renamed in the copy only: a call still aimed at the template's lamp would not journal this
    // name.
    copy->transform().Find("Bulb")->gameObject().SetName("CopiedBulb");

    copy->GetComponent<WiredSwitch>()->onPress.Invoke();

    EXPECT_EQ(journal, (std::vector<std::string>{"CopiedBulb on"}));
}

TEST_F(WiredCallTest, CallsAddedDuringAnInvocationWaitForTheNextOne)
{
    auto* button = GameObject::Create("Button")->AddComponent<WiredSwitch>();
    button->onPress.AddCall(*button, "Grow");

    // This runs the one Grow and makes two calls; the next runs those two and makes four. If added
    // calls ran in the same round, each Grow would add another and the round would not end.
    button->onPress.Invoke();
    EXPECT_EQ(button->onPress.Calls().size(), 2u);
    button->onPress.Invoke();
    EXPECT_EQ(button->onPress.Calls().size(), 4u);
}
