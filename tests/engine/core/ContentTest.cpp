/*
 * Checks how JSON fixtures become live objects: templates, assets and scenes, with their fields,
 * references and errors. The test components declare their fields to the engine and are
 * registered, so the data can fill them in. A template is loaded once into a prototype that never
 * wakes; copies are made from that prototype, both by Instantiate and by instances placed in a
 * scene. References are wired before Awake runs and point inside the copy. Development content is
 * switched by a global flag, which the tests set back as soon as the load is over.
 */
#include "support/EngineTest.h"

#include "engine/core/Asset.h"
#include "engine/core/DevelopmentContent.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {
// A component with one number to set from data. awakeCount is not declared as a field; the tests
// read it to tell an object that never woke (0) from one that woke exactly once (1).
struct Barrel : Component {
    float length = 1.0f;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    static void Declare(Declaration<Barrel>& d) { d.Field("length", &Barrel::length); }
};

// An asset that a component can refer to. OnLoad raises loadedFlag, which the turret test reads
// through the turret's reference.
struct TestTable : Asset {
    std::vector<std::string> entries;
    bool loadedFlag = false;
    void OnLoad() override { loadedFlag = true; }
    static void Declare(Declaration<TestTable>& d)
    {
        d.Field("entries", &TestTable::entries).Field("loadedFlag", &TestTable::loadedFlag);
    }
};

// Off is the default of a turret, so reading Auto from a fixture shows that the value came from
// the data.
ENGINE_ENUM(Mode, Off, On, Auto);

// Has a field of each kind the tests read from data: number, text, vector, list, enum, curve, and
// references to a component, an object and an asset. Awake notes in barrelSetAtAwake whether the
// barrel reference was already wired at that moment; that flag is not declared, so it is no part
// of the data.
struct Turret : Component {
    float range = 0.0f;
    std::string label;
    Vector3 offset;
    std::vector<int> levels;
    Mode mode = Mode::Off;
    Ref<Barrel> barrel;
    Ref<GameObject> shell;
    Ref<TestTable> table;
    AnimationCurve falloff;
    bool barrelSetAtAwake = false;
    void Awake() override { barrelSetAtAwake = static_cast<bool>(barrel); }
    static void Declare(Declaration<Turret>& d)
    {
        d.Field("range", &Turret::range)
            .Field("label", &Turret::label)
            .Field("offset", &Turret::offset)
            .Field("levels", &Turret::levels)
            .Field("mode", &Turret::mode)
            .Field("barrel", &Turret::barrel)
            .Field("shell", &Turret::shell)
            .Field("table", &Turret::table)
            .Field("falloff", &Turret::falloff);
    }
};

// Points at a barrel elsewhere in the scene, so the scene tests can see which object a path in the
// data led to.
struct Watcher : Component {
    Ref<Barrel> target;
    static void Declare(Declaration<Watcher>& d) { d.Field("target", &Watcher::target); }
};
} // namespace

ENGINE_REGISTER_TYPE(Barrel);
ENGINE_REGISTER_TYPE(TestTable);
ENGINE_REGISTER_TYPE(Turret);
ENGINE_REGISTER_TYPE(Watcher);

namespace {
class ContentTest : public EngineTest {};
} // namespace

TEST_F(ContentTest, TemplatePrototypeHoldsTheDataAndNeverWakes)
{
    LogCapture log;
    Template* t = Resources::LoadTemplate("Prefabs/Turret");
    ASSERT_NE(t, nullptr);
    GameObject& proto = t->Prototype();
    EXPECT_TRUE(proto.IsPrototype());
    // A prototype counts as inactive in the hierarchy, in keeping with its barrel having an
    // awakeCount of 0 below.
    EXPECT_FALSE(proto.ActiveInHierarchy());
    auto* turret = proto.GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_FLOAT_EQ(turret->range, 12.5f);
    EXPECT_EQ(turret->label, "north gate");
    EXPECT_EQ(turret->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(turret->mode, Mode::Auto);
    EXPECT_EQ(turret->offset, Vector3(1, 2, 3));
    ASSERT_TRUE(turret->barrel);
    EXPECT_FLOAT_EQ(turret->barrel->length, 4.0f); // the instance's override of the nested template
    EXPECT_EQ(turret->barrel->awakeCount, 0);
    // A reference to another template gives that template's prototype itself, not a copy of it.
    EXPECT_EQ(turret->shell.Get(), Resources::LoadPrototype("Prefabs/Barrel"));
    ASSERT_TRUE(turret->table);
    EXPECT_EQ(turret->table->entries, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(turret->table->loadedFlag);
    ASSERT_EQ(turret->falloff.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(turret->falloff.Keys()[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(turret->falloff.Evaluate(1.0f), 2.0f);
    // A field the type does not have costs a warning that names the file, the type and the field;
    // the rest of the template still loads, as the values above show.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, CITY_TEST_FIXTURES "/Prefabs/Turret.json: Turret has no field \"noSuchField\""));
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Turret"), t); // loaded once
}

TEST_F(ContentTest, InstantiatedCopyIsNamedAndWiredInsideItself)
{
    Template* t = Resources::LoadTemplate("Prefabs/Turret");
    GameObject* copy = t->Instantiate(Vector3(0, 0, 5), Quaternion::Identity());
    EXPECT_EQ(copy->Name(), "Turret(Clone)");
    EXPECT_EQ(copy->SourceTemplate(), t);
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), Layers::NameToLayer("Water"));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    auto* turret = copy->GetComponent<Turret>();
    Transform* barrelObject = copy->transform().Find("Mount/Barrel");
    ASSERT_NE(barrelObject, nullptr);
    EXPECT_EQ(turret->barrel.Get(), barrelObject->gameObject().GetComponent<Barrel>()); // not the prototype's
    // The references of a copy must be set before its Awake calls, since an Awake may use them.
    EXPECT_TRUE(turret->barrelSetAtAwake);
    EXPECT_EQ(turret->falloff.Keys().size(), 2u);
    EXPECT_EQ(turret->barrel->awakeCount, 1);
    // The copy stands at (0, 0, 5), so the barrel lies at (0, 1, 1) from the copy's root.
    EXPECT_EQ(barrelObject->Position(), Vector3(0, 1, 6));
    EXPECT_FALSE(copy->transform().Find("Mount/Hidden")->gameObject().ActiveSelf());
    // An object that is inactive in the template stays so in the copy, and its components do not
    // wake.
    EXPECT_EQ(copy->transform().Find("Mount/Hidden")->gameObject().GetComponent<Barrel>()->awakeCount, 0);

    // Copies a live object instead of a prototype. The name gains a second suffix, and the barrel
    // reference must lead to the root of the new copy, not back into the first.
    GameObject* second = GameObject::Instantiate(*copy);
    EXPECT_EQ(second->Name(), "Turret(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Turret>()->barrel->gameObject().transform().Root().gameObject().Name(),
              "Turret(Clone)(Clone)");
}

TEST_F(ContentTest, MissingContentIsReportedOnce)
{
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Nothing"), nullptr);
    // The count is taken before the asset and text lookups below, so it covers the two template
    // loads alone.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Resources::LoadAsset("Config/Nothing"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Config/Nothing").has_value());
    EXPECT_TRUE(Resources::LoadText("Config/Table").has_value());
}

TEST_F(ContentTest, SceneLoadBuildsObjectsAndResolvesPaths)
{
    int loaded = 0;
    Delegate<Scene, LoadSceneMode> onLoaded([&](Scene, LoadSceneMode) { ++loaded; });
    SceneManager::SceneLoaded() += onLoaded;
    // The scene is complete when this call returns: no frame has to pass before its objects can be
    // found, and the loaded event has already fired once.
    Scene scene = SceneManager::LoadSceneNow("Simple");
    ASSERT_TRUE(scene.IsLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene(), scene);
    EXPECT_EQ(scene.RootCount(), 3);
    EXPECT_EQ(loaded, 1);
    GameObject* gun = GameObject::Find("Tower/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->SourceTemplate(), Resources::LoadTemplate("Prefabs/Turret"));
    auto* watcher = GameObject::Find("Watcher")->GetComponent<Watcher>();
    ASSERT_TRUE(watcher->target);
    // The target lies inside a template instance, so the path can be resolved only once the copy
    // of the turret stands in the scene.
    EXPECT_EQ(&watcher->target->gameObject(), &gun->transform().Find("Mount/Barrel")->gameObject());
    EXPECT_FLOAT_EQ(GameObject::Find("Tower")->GetComponent<Barrel>()->length, 7.0f);
}

// A development object and its children are built only while development content is included; left out,
// not even its component types are looked up.
TEST_F(ContentTest, DevelopmentObjectsAreBuiltOnlyWithDevelopmentContent)
{
    for (const bool included : {true, false}) {
        SCOPED_TRACE(included);
        DevelopmentContent::SetIncluded(included);
        LogCapture log;
        Scene scene = SceneManager::LoadSceneNow("DevelopmentAids");
        // The flag is global. It is set back before the first ASSERT, which would leave the test
        // at once and keep development content out for the tests that follow.
        DevelopmentContent::SetIncluded(true);
        ASSERT_TRUE(scene.IsLoaded());
        // The left-out object accounts for the one root fewer; Shop stays in both cases.
        EXPECT_EQ(scene.RootCount(), included ? 3 : 2);
        EXPECT_EQ(GameObject::Find("Aids/Inner") != nullptr, included);
        // A development object can also sit under an ordinary one: Till goes, while its sibling
        // Door is built either way.
        EXPECT_EQ(GameObject::Find("Shop/Till") != nullptr, included);
        EXPECT_NE(GameObject::Find("Shop/Door"), nullptr);
        // With the content included, the unknown type is reported. With it left out there is no
        // error, which shows that the type was never looked up.
        EXPECT_EQ(log.Count(LogLevel::Error), included ? 1 : 0); // the aid's type is not built here
    }
}

// A scene marked development as a whole is named and loaded only while development content is included.
TEST_F(ContentTest, ADevelopmentSceneIsLeftOutWithTheDevelopmentContent)
{
    for (const bool included : {true, false}) {
        SCOPED_TRACE(included);
        DevelopmentContent::SetIncluded(included);
        // The names are taken while the flag still has this round's value, and checked after it is
        // set back.
        const std::vector<std::string> names = SceneManager::SceneNames();
        LogCapture log;
        const bool loaded = SceneManager::LoadSceneNow("DevelopmentDemo").IsValid();
        DevelopmentContent::SetIncluded(true);
        EXPECT_EQ(std::find(names.begin(), names.end(), "DevelopmentDemo") != names.end(), included);
        EXPECT_NE(std::find(names.begin(), names.end(), "Simple"), names.end());
        EXPECT_EQ(loaded, included);
        if (!included) {
            EXPECT_TRUE(log.Contains(LogLevel::Error,
                                     "scene \"DevelopmentDemo\" is a development scene, left out of this build"));
        }
    }
}

// Paths through a group of many children: the first child of a name, empty names between slashes skipped,
// a missing name found nowhere.
TEST_F(ContentTest, ReferencesThroughALargeGroupFindTheFirstOfEachName)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Crowd").IsValid());
    // Gives the barrel a watcher points at, or null if its path was not resolved. The watcher
    // itself must exist, since the result of Find is used unchecked.
    auto target = [](const char* watcher) { return GameObject::Find(watcher)->GetComponent<Watcher>()->target.Get(); };
    ASSERT_NE(target("SeesLamp7"), nullptr);
    // The length identifies the barrel that was found, so another of the same name with a
    // different length would fail here.
    EXPECT_FLOAT_EQ(target("SeesLamp7")->length, 7.0f);
    ASSERT_NE(target("SeesTheGlow"), nullptr);
    EXPECT_FLOAT_EQ(target("SeesTheGlow")->length, 200.0f);
    EXPECT_EQ(target("SeesNothing"), nullptr);
    // One error for the whole scene: the two paths that resolve report nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the missing name";
}

TEST_F(ContentTest, SingleLoadReplacesScenesAdditiveLoadAdds)
{
    SceneManager::LoadSceneNow("Simple");
    SceneManager::LoadSceneNow("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Simple");
    // A Ref turns false when its object is destroyed, so it can be tested after the unload, where
    // a plain pointer would dangle.
    Ref<GameObject> extra(GameObject::Find("ExtraObject"));
    ASSERT_TRUE(extra);
    // The unload is asked for here and has taken effect once the next frame has run.
    SceneManager::UnloadSceneAsync("Extra");
    Frames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    SceneManager::LoadScene("Extra");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Simple"); // happens at the end of the frame
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Extra");
    // The single load took the objects of Simple away with their scene.
    EXPECT_EQ(GameObject::Find("Tower"), nullptr);
}

TEST_F(ContentTest, AsynchronousLoadReportsProgressAndWaitsForActivation)
{
    auto operation = SceneManager::LoadSceneAsync("Extra");
    // With activation held back, the load goes as far as 0.9 and waits there; the frames after
    // that change nothing.
    operation->SetAllowSceneActivation(false);
    Frames(1);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    Frames(3);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("ExtraObject"), nullptr);
    operation->SetAllowSceneActivation(true);
    // Once activation is allowed, a single frame finishes the load and builds the objects.
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(GameObject::Find("ExtraObject"), nullptr);
}

TEST_F(ContentTest, BrokenOrMissingSceneIsReportedAndNothingChanges)
{
    // This object belongs to the world before the loads. A failed load must not clear that world
    // first, or the object would be gone.
    GameObject::Create("Survivor");
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken").IsValid());
    EXPECT_FALSE(SceneManager::LoadSceneNow("Missing").IsValid());
    // One error for the broken scene and one for the missing scene.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_NE(GameObject::Find("Survivor"), nullptr);
    EXPECT_FALSE(SceneManager::SceneExists("Missing"));
}

// Scene names come from the command line and from data: a path in one must not reach files outside the
// scenes folder (a template loaded as a black scene, any JSON file on the machine).
TEST_F(ContentTest, OnlyNamesInTheScenesFolderLoadAsScenes)
{
    const std::string tooLong(300, 'x'); // longer than a file name may be
    // The names cover a parent directory with either slash, an absolute path, a subfolder, the
    // parent alone, an empty name and one that is too long. The subfolder form is refused too: a
    // scene name is a bare name, not a path.
    for (const std::string& name : {std::string("../Prefabs/Barrel"), std::string("..\\Prefabs\\Barrel"),
                                    std::string("/etc/passwd"), std::string("sub/Simple"), std::string(".."),
                                    std::string(""), tooLong}) {
        // Forty characters are enough to tell the cases apart and keep the long name out of the
        // messages.
        SCOPED_TRACE(name.substr(0, 40));
        LogCapture log;
        EXPECT_FALSE(SceneManager::SceneExists(name));
        EXPECT_FALSE(SceneManager::LoadSceneNow(name).IsValid());
        // SceneExists and LoadSceneNow both refuse the name, yet together they report it once.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_TRUE(SceneManager::IsSceneName("Simple"));
    EXPECT_TRUE(SceneManager::SceneExists("Simple"));
    EXPECT_FALSE(SceneManager::IsSceneName("../Simple"));
}

TEST_F(ContentTest, SceneNamesListTheScenesFolder)
{
    // The list goes by what is in the folder, in alphabetical order: Broken is named although it
    // cannot be loaded. A new scene fixture must be added here.
    EXPECT_EQ(SceneManager::SceneNames(),
              (std::vector<std::string>{"Broken", "Crowd", "DevelopmentAids", "DevelopmentDemo", "Extra", "Game",
                                        "GameEvents", "Instances", "Menu", "Simple", "TrafficLightMarkers",
                                        "WiredCalls", "WrongKinds"}));
}

namespace {
// What a template gives a tree: names, states, placement, components and their fields, with references shown
// as paths inside the tree (or the outside object's name).
std::string PathOf(const GameObject& root, const GameObject* object)
{
    if (!object)
        return "none";
    std::string path;
    // Climbs from the object to the root and puts each name in front: a barrel under Mount gives
    // "./Mount/Barrel", and the root itself gives ".".
    for (const Transform* t = &object->transform(); t && t != &root.transform(); t = t->Parent())
        path = "/" + t->gameObject().Name() + path;
    // Compares topmost parents, so root must have no parent itself; otherwise its own children
    // would count as outside. For an outside object the climb ends at the top of its own tree, and
    // the path is dropped for the name.
    const bool inside = &object->transform().Root() == &root.transform();
    return inside ? "." + path : "outside " + object->Name();
}

// Writes one object and then its children, two spaces deeper for each level. Two trees give the
// same text only if their children and components also come in the same order.
void Describe(const GameObject& root, const GameObject& object, std::string& out, int depth)
{
    const Transform& t = object.transform();
    // The root's name is left out because it differs by design: a scene instance is called
    // "Turret", a copy made in code "Turret(Clone)". The empty string with a width of depth * 2
    // makes the indent.
    out += fmt::format("{:{}}{} active={} static={} tag={} layer={} at={} turn={} scale={}\n", "", depth * 2,
                       depth ? object.Name() : "<root>", object.ActiveSelf(), object.IsStatic(), object.Tag(),
                       object.Layer(), t.LocalPosition(), t.LocalEulerAngles(), t.LocalScale());
    for (const auto& c : object.Components())
        out += fmt::format("{:{}}{} enabled={}\n", "", depth * 2 + 2, c->Type().name, c->Enabled());
    // References are written as paths, since the pointers of two equal trees differ. A field added
    // to Turret must be added here as well, or a difference in it goes unseen.
    if (auto* turret = object.GetComponent<Turret>())
        out += fmt::format("{:{}}range={} label={} offset={} levels={} mode={} barrel={} shell={} table={} keys={}\n",
                           "", depth * 2 + 2, turret->range, turret->label, turret->offset,
                           fmt::join(turret->levels, ","), EnumName(turret->mode),
                           PathOf(root, turret->barrel ? &turret->barrel->gameObject() : nullptr),
                           PathOf(root, turret->shell.Get()), turret->table ? turret->table->Name() : "none",
                           turret->falloff.Keys().size());
    if (auto* barrel = object.GetComponent<Barrel>())
        out += fmt::format("{:{}}length={}\n", "", depth * 2 + 2, barrel->length);
    for (Transform* child : t.Children())
        Describe(root, child->gameObject(), out, depth + 1);
}

// Starts the walk with the object as its own root, at depth 0.
std::string Describe(const GameObject& root)
{
    std::string out;
    Describe(root, root, out, 0);
    return out;
}
} // namespace

TEST_F(ContentTest, ASceneInstanceIsWhatInstantiateMakes)
{
    SceneManager::LoadSceneNow("Instances");
    GameObject* placed = GameObject::Find("Turret");
    ASSERT_NE(placed, nullptr);
    Template* t = Resources::LoadTemplate("Prefabs/Turret");
    GameObject* made = t->Instantiate();
    // Comparing text covers the whole tree at once, and a failure prints both descriptions.
    EXPECT_EQ(Describe(*placed), Describe(*made));
    EXPECT_EQ(placed->SourceTemplate(), t);
    // Awake ran exactly once for the placed instance, and after its references were set, just as
    // for a copy made in code.
    EXPECT_EQ(placed->GetComponent<Turret>()->barrel->awakeCount, 1);
    EXPECT_TRUE(placed->GetComponent<Turret>()->barrelSetAtAwake);
}

TEST_F(ContentTest, ASceneInstanceCopiesThePrototypeAsItStands)
{
    // Both ways of making an instance start from the prototype, not from the template's file.
    Resources::LoadPrototype("Prefabs/Turret")->GetComponent<Turret>()->label = "changed in play";
    // The load comes after the change to the prototype. Read from the file again, the label would
    // be "north gate".
    SceneManager::LoadSceneNow("Instances");
    EXPECT_EQ(GameObject::Find("Turret")->GetComponent<Turret>()->label, "changed in play");
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Turret")->Instantiate()->GetComponent<Turret>()->label,
              "changed in play");
}

TEST_F(ContentTest, ASceneInstanceTakesItsOverridesOverTheCopy)
{
    SceneManager::LoadSceneNow("Instances");
    GameObject* moved = nullptr;
    // Goes through the roots by name to pick out the one instance that carries overrides.
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->Name() == "Moved")
            moved = root;
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->ActiveSelf());
    EXPECT_EQ(moved->transform().Position(), Vector3(4, 0, 0));
    auto* turret = moved->GetComponent<Turret>();
    EXPECT_FLOAT_EQ(turret->range, 3.0f);
    EXPECT_EQ(turret->label, "north gate"); // not overridden
    // An override changes the turret that came with the copy; it does not add a second one.
    EXPECT_EQ(moved->GetComponents<Turret>().size(), 1u);
    EXPECT_EQ(turret->barrel->awakeCount, 0); // inactive: nothing woke
    // The overrides leave the wiring alone: the barrel still belongs to this instance.
    EXPECT_EQ(&turret->barrel->transform().Root(), &moved->transform());
    // A child given in the scene is added beside those of the template, which stay.
    EXPECT_NE(moved->transform().Find("Extra"), nullptr);
    EXPECT_NE(moved->transform().Find("Mount/Barrel"), nullptr);
}

TEST_F(ContentTest, StaticFlagIsReadPerNodeAndKeptByTemplateCopies)
{
    LogCapture log;
    SceneManager::LoadSceneNow("Instances");
    // The flag is expected node by node. Fixed/Mount is static through the template's own Mount,
    // while Kerb and Drain are not static although their parent Ground is.
    const struct {
        const char* path;
        bool isStatic;
    } cases[] = {
        {"Turret", false},       // the template's top is not static
        {"Turret/Mount", true},  // a template's static child stays static in its copies
        {"Fixed", true},         // an instance's node sets it over the copy
        {"Fixed/Mount", true},
        {"Ground", true},
        {"Ground/Kerb", false},  // a node's own flag: children do not inherit it
        {"Ground/Drain", false},
        {"Sign", false},         // not a boolean: reported, left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* object = GameObject::Find(c.path);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->IsStatic(), c.isStatic);
    }
    // A copy made in code keeps the child's flag just as the scene instances do.
    GameObject* made = Resources::LoadTemplate("Prefabs/Turret")->Instantiate();
    EXPECT_TRUE(made->transform().Find("Mount")->gameObject().IsStatic());
    EXPECT_TRUE(log.Contains(LogLevel::Error, CITY_TEST_FIXTURES
                             "/scenes/Instances.json: \"static\" on \"Sign\" is \"yes\", not true or false"));
}

TEST_F(ContentTest, ATemplateInsideATemplateIsACopyOfItsPrototype)
{
    GameObject& turret = Resources::LoadTemplate("Prefabs/Turret")->Prototype();
    GameObject& barrel = turret.transform().Find("Mount/Barrel")->gameObject();
    // The nested barrel is a copy, but as part of a prototype it counts as one itself, so it does
    // not wake.
    EXPECT_TRUE(barrel.IsPrototype());
    // The copy remembers the template it came from, not the one it sits in.
    EXPECT_EQ(barrel.SourceTemplate(), Resources::LoadTemplate("Prefabs/Barrel"));
    // The turret's override of the length is applied to the copied component, so there is still
    // just one barrel.
    EXPECT_EQ(barrel.GetComponents<Barrel>().size(), 1u);
    EXPECT_EQ(barrel.transform().LocalPosition(), Vector3(0, 0, 1));
}

TEST_F(ContentTest, ATemplateThatContainsItselfIsReportedAndBuiltWithoutTheLoop)
{
    LogCapture log;
    // The load still gives a template: the loop costs an error and the inner copy, not the whole
    // result.
    Template* t = Resources::LoadTemplate("Prefabs/SelfLoop");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             CITY_TEST_FIXTURES "/Prefabs/SelfLoop.json: the template Prefabs/SelfLoop contains itself"));
    // The node stands as a plain object in place of the copy.
    Transform* inner = t->Prototype().transform().Find("Inner");
    // The child is there, but it has no source template and no children, so the nesting ends after
    // one level.
    ASSERT_EQ(inner->ChildCount(), 1);
    EXPECT_EQ(inner->GetChild(0)->gameObject().SourceTemplate(), nullptr);
    EXPECT_EQ(inner->GetChild(0)->ChildCount(), 0);
}
