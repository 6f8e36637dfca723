/*
 * Builds a small running city for the quest tests and gives them the means to drive it. Document
 * writes quests as JSON text, Hub turns such text into a live event manager under the managers
 * object, and WalkInto, Markers and FeedLines then act on that world and read the outcome back.
 * The hub pointer is shared state: Quest, Marker, Markers and WalkInto use it without a null
 * check, so it must be set first, by Hub or by the test itself. The layer table and the QwestLinks
 * slots are global, so the destructor resets them for the next test.
 */
#include "tests/src/quests/QuestTestWorld.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/CharacterSensor.h"

namespace QuestTests {

namespace {

// The $id and $ref texts both come from here, so they match: task 1 of "Chase" is "Chase.1".
std::string TaskId(const std::string& quest, std::size_t task) { return quest + "." + std::to_string(task); }

// Each task written in full where it is first met (the previous task's NextTask), with a reference back.
std::string TaskChain(const QuestText& q, std::size_t from)
{
    // The object stays open until the return so that links can be appended. Texts go in unescaped,
    // so a quote or backslash in a name or task would break the document.
    std::string text = R"({"$id":")" + TaskId(q.name, from) + R"(","$type":"Tests.ScriptedTask","TaskText":")" +
                       q.tasks[from] + "\"";
    // This refers to the enclosing object, whose id is already written but which is not yet
    // closed.
    if (from > 0)
        text += R"(,"PrevTask":{"$ref":")" + TaskId(q.name, from - 1) + "\"}";
    if (from + 1 < q.tasks.size())
        text += ",\"NextTask\":" + TaskChain(q, from + 1);
    return text + "}";
}

} // namespace

std::string Document(const std::vector<QuestText>& quests)
{
    std::string text = "[";
    for (const QuestText& q : quests) {
        // The opening bracket alone has size 1, so only later quests get a comma before them.
        if (text.size() > 1)
            text += ",";
        const std::string place = R"("StartPosition":{"x":)" + std::to_string(10 * (&q - quests.data() + 1)) +
                                  R"(,"y":0,"z":0},)";
        text += R"({"$id":")" + q.name + R"(",)" + place + q.extra + R"("Name":")" + q.name + R"(","QwestTitle":")" +
                q.name + R"( title","TasksList":[)";
        // For tasks a and b of quest Q the list becomes the full object of a, with b nested in its
        // NextTask, followed by a reference to "Q.1". With no tasks the list is empty.
        for (std::size_t i = 0; i < q.tasks.size(); ++i)
            text += i == 0 ? TaskChain(q, 0) : R"(,{"$ref":")" + TaskId(q.name, i) + "\"}";
        text += "]}";
    }
    return text + "]";
}

QuestTestWorld::QuestTestWorld(const std::filesystem::path& profileDirectory) : profile(profileDirectory)
{
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::Layers::LoadDefaultTable();
    Game::GlobalComponent::ZorvaSerializier::Register<ScriptedTask>();
    // The list is a function static that outlives each world, so lines of an earlier test would
    // otherwise remain.
    Heard().clear();
    managers = engine::GameObject::Create("Managers");
    managers->AddComponent<Game::GlobalComponent::PoolManager>();
    engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/UI"))->SetName("UI");
    engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Effects/HitEffects"));

    engine::GameObject* hero = engine::GameObject::Create("Hero");
    // Far from the default start positions (10, 20 and so on along x), so no quest starts before
    // WalkInto moves the hero.
    hero->transform().SetPosition({500, 0, 500});
    engine::Rigidbody* body = hero->AddComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    sensor = engine::GameObject::Create("Sensor");
    sensor->SetLayer(engine::Layers::NameToLayer("CollisionSensor"));
    sensor->transform().SetParent(&hero->transform(), false);
    auto* sphere = sensor->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetTrigger(true);
    sensor->AddComponent<Game::Character::CharacterSensor>();
    Frames(1);
}

QuestTestWorld::~QuestTestWorld()
{
    // Tests put lambdas here that capture their own locals by reference; left in place, a later
    // test could call into dead variables.
    Quests::QwestLinks::StartDialog.Clear();
    Quests::QwestLinks::StartCountdown.Clear();
    Quests::QwestLinks::AddAdditionalTime.Clear();
    Quests::QwestLinks::EndCountdown.Clear();
    engine::Layers::Reset();
}

Quests::GameEventManager& QuestTestWorld::Hub(const std::string& document, const std::vector<std::string>& achievements)
{
    engine::GameObject* object = engine::GameObject::Create("Quests");
    // Kept inactive until the template and the achievement children are in place, because the hub
    // wakes when the object is activated and should find them then.
    object->SetActive(false);
    object->transform().SetParent(&managers->transform());
    hub = object->AddComponent<Quests::GameEventManager>();
    hub->QwestStartPrefab =
        engine::Resources::LoadPrototype("Prefabs/Quests/QwestStart")->GetComponent<Quests::QwestStart>();
    for (const std::string& name : achievements) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&object->transform());
        child->AddComponent<RecordingAchievement>()->achievementName = name;
    }
    object->SetActive(true);
    if (!document.empty())
        hub->ReadQwests(document, "Quests/Test");
    return *hub;
}

// Throws instead of returning null, so a misspelt name ends the test with a message.
Quests::Qwest& QuestTestWorld::Quest(const std::string& name) const
{
    Quests::Qwest* q = hub->FindQwest(name);
    if (!q)
        throw std::runtime_error("no quest " + name);
    return *q;
}

std::vector<std::string> QuestTestWorld::Markers() const
{
    std::vector<std::string> names;
    for (Quests::QwestStart* marker : hub->gameObject().GetComponentsInChildren<Quests::QwestStart>())
        names.push_back(marker->Qwest ? marker->Qwest->Name : "(none)");
    return names;
}

Quests::QwestStart* QuestTestWorld::Marker(const std::string& name) const
{
    for (Quests::QwestStart* marker : hub->gameObject().GetComponentsInChildren<Quests::QwestStart>())
        if (marker->Qwest && marker->Qwest->Name == name)
            return marker;
    return nullptr;
}

void QuestTestWorld::WalkInto(const std::string& name)
{
    engine::Transform& hero = *sensor->transform().Parent();
    const engine::Vector3 away = hero.Position();
    // Lifts the hero one unit above the start position; the sensor follows as its child.
    hero.SetPosition(Quest(name).StartPosition + engine::Vector3(0, 1, 0));
    // Gives the trigger contact frames to be noticed before the hero goes back to where it stood.
    Frames(3);
    hero.SetPosition(away);
    Frames(1);
}

const std::vector<std::string>& QuestTestWorld::FeedLines()
{
    const auto* feed = engine::GameObject::Find("UI/Canvas/Game/Feed")->GetComponent<Game::UI::InGameLogManager>();
    // The first pass runs even with an empty queue, so a line already on show is still collected.
    // The limit of 1000 frames ends the wait if the queue does not drain.
    for (int frame = 0; frame < 1000 && (feed->QueuedCount() > 0 || frame == 0); ++frame) {
        Frames(1);
        if (feed->ShowedMessages().empty())
            continue;
        const engine::GameObject* newest = feed->ShowedMessages().back().Get();
        const std::string& text = newest->GetComponent<engine::ui::Text>()->GetText();
        // A line counts as new when its object or its text differs from the last one seen, which
        // also catches an object reused for other text. While lastLine is still null the first
        // test succeeds, so back() is not called on an empty list.
        if (newest != lastLine || text != feedLines.back()) {
            lastLine = newest;
            feedLines.push_back(text);
        }
    }
    return feedLines;
}

} // namespace QuestTests
