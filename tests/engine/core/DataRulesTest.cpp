/*
 * Exercises how declared fields are filled from data and how they are put back to a template's
 * values. The probe types list their members in Declare and are registered below, so scenes,
 * assets and templates can name them; ReadValue takes a shorter way and hands one JSON value
 * straight to a field codec. The reading tests give values of the wrong kind and compare the exact
 * message and what the member holds afterwards. The reset tests change a copied object tree, reset
 * it, and look at values and at where its references point. Expected values of the scene, asset
 * and template tests depend on fixture files, so both have to change together.
 */
#include "support/EngineTest.h"

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace datarules {
// The values are neither consecutive nor in ascending order, so a lookup can't take a member's
// position for its value: Reverse is the third entry but has the value -1.
ENGINE_ENUM(Gear, Low = 1, High = 2, Reverse = -1);
// A value no member has.
constexpr Gear Hidden = static_cast<Gear>(9);

// A plain record, not a component: it is declared through RecordFields and read as a nested object
// of the component that holds it. Its members show up in messages under the holder's field, as in
// limits.health.
struct Stats {
    int health = 10;
    std::vector<std::string> tags;
    static void DeclareFields(RecordFields<Stats>& f) { f.Field("health", &Stats::health).Field("tags", &Stats::tags); }
};

// The asset counterpart of the component probes, with one list and one flag, so that messages
// about assets can be checked too.
struct ProbeTable : Asset {
    std::vector<std::string> entries;
    bool loadedFlag = false;
    static void Declare(Declaration<ProbeTable>& d)
    {
        d.Field("entries", &ProbeTable::entries).Field("loadedFlag", &ProbeTable::loadedFlag);
    }
};

// One member for each kind of field the reader is tested with. The scalar defaults differ from
// zero, so a member that kept its default can be told from one that was overwritten with an empty
// value: count stays 5, not 0. A member added here needs a Field call in Declare as well, or data
// can't reach it.
struct FieldProbe : Component {
    int count = 5;
    float ratio = 0.5f;
    bool flag = true;
    std::string name = "probe";
    Gear gear = Gear::Low;
    Vector3 spot = Vector3(1, 2, 3);
    Quaternion turn = Quaternion::Identity();
    Color tint = Color::White();
    std::vector<int> steps = {1};
    // Empty by default, unlike steps, because the test gives it a proper list with one bad element
    // rather than a value that is no list.
    std::vector<int> sizes;
    Stats limits;
    Ref<GameObject> partner;
    AnimationCurve curve;
    int whole = 8;
    Gear mode = Gear::High;
    static void Declare(Declaration<FieldProbe>& d)
    {
        d.Field("count", &FieldProbe::count)
            .Field("ratio", &FieldProbe::ratio)
            .Field("flag", &FieldProbe::flag)
            .Field("name", &FieldProbe::name)
            .Field("gear", &FieldProbe::gear)
            .Field("spot", &FieldProbe::spot)
            .Field("turn", &FieldProbe::turn)
            .Field("tint", &FieldProbe::tint)
            .Field("steps", &FieldProbe::steps)
            .Field("sizes", &FieldProbe::sizes)
            .Field("limits", &FieldProbe::limits)
            .Field("partner", &FieldProbe::partner)
            .Field("curve", &FieldProbe::curve)
            .Field("whole", &FieldProbe::whole)
            .Field("mode", &FieldProbe::mode);
    }
};

// Sits on the child objects in the reset tests. Its owner reference shows whether a copy or a
// reset points into the right tree.
struct ResetPart : Component {
    float weight = 0.0f;
    Ref<GameObject> owner;
    static void Declare(Declaration<ResetPart>& d) { d.Field("weight", &ResetPart::weight).Field("owner", &ResetPart::owner); }
};

// The defaults here are deliberately not the template's values (speed 0 against 4.5, label empty
// against "fresh"), so a reset that merely restored the C++ defaults would fail.
struct ResetProbe : Component {
    float speed = 0.0f;
    std::string label;
    Gear gear = Gear::Low;
    std::vector<int> levels;
    Stats stats;
    Ref<ResetPart> part;
    Ref<Asset> table;
    // Left out of Declare, so neither reading nor resetting knows of it.
    int notDeclared = 0;
    static void Declare(Declaration<ResetProbe>& d)
    {
        d.Field("speed", &ResetProbe::speed)
            .Field("label", &ResetProbe::label)
            .Field("gear", &ResetProbe::gear)
            .Field("levels", &ResetProbe::levels)
            .Field("stats", &ResetProbe::stats)
            .Field("part", &ResetProbe::part)
            .Field("table", &ResetProbe::table);
    }
};
} // namespace datarules

// Messages name these types without their namespace ("component FieldProbe", "asset ProbeTable"),
// while the enum appears with it, as datarules.Gear.
ENGINE_REGISTER_TYPE(datarules::ProbeTable);
ENGINE_REGISTER_TYPE(datarules::FieldProbe);
ENGINE_REGISTER_TYPE(datarules::ResetPart);
ENGINE_REGISTER_TYPE(datarules::ResetProbe);

using namespace datarules;

namespace {
class DataRulesTest : public EngineTest {};

// Reads one JSON value into a field of a fresh probe, as data files do.
class StubResolver final : public ReferenceResolver {
public:
    // Null is enough because the values read through this resolver contain no references.
    Object* Resolve(const DataNode&) override { return nullptr; }
};

// Hands back the initial value unchanged when the codec refuses the JSON, which is how callers see
// that a default was kept. The Part is a named local so that it lives through the Read call; it is
// what makes messages say "field value". The JSON text has to parse, since the document is used at
// once.
template <typename T>
T ReadValue(const std::string& json, T initial)
{
    auto document = DataDocument::Parse(json);
    StubResolver resolver;
    FieldReader reader(resolver, "probe.json: object \"P\", component Probe");
    FieldReader::Part part(reader, "value");
    FieldCodec<T>::Read(document->Root(), initial, reader);
    return initial;
}
} // namespace

TEST_F(DataRulesTest, EnumsReadByNameOrNumber)
{
    struct Case {
        const char* json;
        Gear expected;
        const char* logged; // nothing when empty
    };
    // Names are matched with their case, so "high" is refused. Numbers are taken even without a
    // matching member, but they must fit: 1e30 is refused as out of range. The message shows the
    // parsed value written out again, hence 1e+30 and not the input's spelling.
    const Case cases[] = {
        {"\"High\"", Gear::High, ""},
        {"\"Reverse\"", Gear::Reverse, ""},
        {"2", Gear::High, ""},
        {"-1", Gear::Reverse, ""},
        {"9", Hidden, ""}, // a value without a name still reads by number
        {"\"high\"", Gear::Low, "probe.json: object \"P\", component Probe, field value: \"high\" is not a name of datarules.Gear"},
        {"\"Hidden\"", Gear::Low, "probe.json: object \"P\", component Probe, field value: \"Hidden\" is not a name of datarules.Gear"},
        {"true", Gear::Low, "probe.json: object \"P\", component Probe, field value: expected a name or a number, found true"},
        {"1e30", Gear::Low, "probe.json: object \"P\", component Probe, field value: expected a number in range, found 1e+30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        // No accepted case expects Low, so a read that silently did nothing can't pass for a
        // success.
        const Gear read = ReadValue<Gear>(c.json, Gear::Low);
        EXPECT_EQ(read, c.expected);
        // An empty text means that no error at all may be logged, not merely none with a certain
        // wording.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
    }
}

TEST_F(DataRulesTest, NameTablesGoBothWays)
{
    EXPECT_EQ(EnumName(Gear::Reverse), "Reverse");
    EXPECT_EQ(EnumName(Hidden), "");
    EXPECT_EQ(EnumFromName<Gear>("Low"), Gear::Low);
    EXPECT_EQ(EnumFromName<Gear>("Nope"), std::nullopt);
    // Gaps in the numbering.
    EXPECT_EQ(EnumName(ui::FillMethod::Radial360), "Radial360");
    EXPECT_EQ(EnumFromName<ui::FillMethod>("Vertical"), ui::FillMethod::Vertical);
    // Entries come in the order of declaration, not of value: Reverse is at index 2 although -1 is
    // the smallest.
    ASSERT_EQ(EnumNames<Gear>().Entries().size(), 3u);
    EXPECT_EQ(EnumNames<Gear>().Entries()[2].name, "Reverse");
}

TEST_F(DataRulesTest, AFieldOfTheWrongKindIsNamedAndKeepsItsDefault)
{
    // The common start of the messages: file, object, component. What follows is the field and,
    // for a list, the index of the element.
    const std::string where = fmt::format("{}/scenes/WrongKinds.json: object \"Probe\", component FieldProbe, field ",
                                          CITY_TEST_FIXTURES);
    const char* expected[] = {
        "count: expected a number, found \"three\"",
        "ratio: expected a number, found [1]",
        "flag: expected true or false, found 1",
        "name: expected a string, found 7",
        "gear: expected a name or a number, found true",
        "spot: expected an array of numbers, found \"here\"",
        "turn: expected an array of numbers, found {\"x\":1}",
        "tint: expected an array of numbers, found [1,\"red\",0,1]",
        "steps: expected an array, found 4",
        "sizes[1]: expected a number, found \"big\"",
        "limits: expected an object, found [1,2]",
        "partner: expected a reference or null, found \"Other\"",
        "curve: expected an array of keys, found 2",
        "whole: expected a number in range, found 1000000000000.0",
        "mode: \"Sideways\" is not a name of datarules.Gear",
    };
    LogCapture log;
    // Wrong fields don't make the scene fail: it loads, and the object gets its component with the
    // remaining values in place.
    ASSERT_TRUE(SceneManager::LoadSceneNow("WrongKinds").IsValid());
    for (const char* message : expected)
        EXPECT_TRUE(log.Contains(LogLevel::Error, where + message)) << message;
    // Fifteen fields, fifteen errors. The equal count rules out a second message for the same
    // field, which the search above would not notice.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(expected)));

    const FieldProbe* probe = GameObject::Find("Probe")->GetComponent<FieldProbe>();
    // A probe on no object, used only to supply the initial values, so the comparisons follow when
    // a default above is changed.
    const FieldProbe defaults;
    EXPECT_EQ(probe->count, defaults.count);
    EXPECT_EQ(probe->ratio, defaults.ratio);
    EXPECT_EQ(probe->flag, defaults.flag);
    EXPECT_EQ(probe->name, defaults.name);
    EXPECT_EQ(probe->gear, defaults.gear);
    EXPECT_EQ(probe->spot, defaults.spot);
    // A colour is taken whole or not at all: one bad component, "red", leaves the entire default.
    // The list of sizes below differs, since there only the bad element is replaced and its
    // neighbours 1 and 3 stay.
    EXPECT_EQ(probe->tint, defaults.tint);
    EXPECT_EQ(probe->steps, defaults.steps);
    EXPECT_EQ(probe->sizes, (std::vector<int>{1, 0, 3})); // the bad element takes its type's default
    EXPECT_EQ(probe->limits.health, defaults.limits.health);
    EXPECT_EQ(probe->whole, defaults.whole);
    EXPECT_EQ(probe->mode, defaults.mode);
}

TEST_F(DataRulesTest, AnAssetFieldOfTheWrongKindNamesTheAssetAndTheElement)
{
    LogCapture log;
    auto* table = Resources::Load<ProbeTable>("Config/WrongKindTable");
    ASSERT_NE(table, nullptr);
    const std::string file = std::string(CITY_TEST_FIXTURES) + "/Config/WrongKindTable.json";
    EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": asset ProbeTable, field entries[1]: expected a string, found 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file + ": asset ProbeTable, field loadedFlag: expected true or false, found \"yes\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The bad element becomes an empty string instead of being dropped, so later elements keep
    // their index.
    EXPECT_EQ(table->entries, (std::vector<std::string>{"a", "", "c"}));
}

TEST_F(DataRulesTest, ANestedRecordMemberIsNamedByItsPath)
{
    // Both members of the record are wrong, one directly and one inside a list. The path grows
    // with each level: limits, then limits.tags, then limits.tags[1].
    auto document = DataDocument::Parse(R"({"limits": {"health": "full", "tags": ["a", 2]}})");
    GameObject* object = GameObject::Create("P");
    auto* probe = object->AddComponent<FieldProbe>();
    StubResolver resolver;
    FieldReader reader(resolver, "f.json: object \"P\", component FieldProbe");
    LogCapture log;
    // Reads the fields directly, without a scene file. The start of each message is therefore just
    // the text given to the reader above.
    TypeOf<FieldProbe>().ReadFields(*probe, document->Root(), reader, "f.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "f.json: object \"P\", component FieldProbe, field limits.health: expected a number, found \"full\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "f.json: object \"P\", component FieldProbe, field limits.tags[1]: expected a string, found 2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(probe->limits.tags, (std::vector<std::string>{"a", ""}));
}


// Changes every declared member of the probe and of its child, then resets once from the root. The
// pointers taken before the reset are used again after it, so the reset has to write into the
// existing components and not replace them.
TEST_F(DataRulesTest, ResetToTemplateRestoresDeclaredFieldsInsideTheTree)
{
    Template* t = Resources::LoadTemplate("Prefabs/Resettable");
    ASSERT_NE(t, nullptr);
    GameObject* copy = t->Instantiate();
    auto* probe = copy->GetComponent<ResetProbe>();
    auto* arm = copy->transform().Find("Arm")->gameObject().GetComponent<ResetPart>();
    // Stands outside the copied tree, so references can be pointed away from it. It comes from no
    // template, which is why its own reset returns false at the end.
    GameObject* stranger = GameObject::Create("Stranger");
    auto* strangerPart = stranger->AddComponent<ResetPart>();

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"number", [&] { probe->speed = 99.0f; }},
        {"string", [&] { probe->label = "worn"; }},
        {"enum", [&] { probe->gear = Gear::Reverse; }},
        {"list", [&] { probe->levels = {7, 7, 7}; }},
        {"record member", [&] { probe->stats.health = 1; }},
        {"list in a record", [&] { probe->stats.tags.clear(); }},
        {"reference inside the tree", [&] { probe->part = strangerPart; }},
        {"reference cleared", [&] { probe->table.Reset(); }},
        {"child's field", [&] { arm->weight = -1.0f; }},
        {"child's reference to the root", [&] { arm->owner = stranger; }},
    };
    // The changes are applied together, so a single reset has to undo all of them.
    for (const Change& change : changes)
        change.apply();
    probe->notDeclared = 5;

    EXPECT_TRUE(copy->ResetToTemplate());
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    EXPECT_EQ(probe->label, "fresh");
    EXPECT_EQ(probe->gear, Gear::High);
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(probe->stats.health, 100);
    EXPECT_EQ(probe->stats.tags, (std::vector<std::string>{"tough"}));
    EXPECT_EQ(probe->part.Get(), arm); // the copy's own part, not the prototype's
    // A reference to an asset is not redirected into the copy: it returns to the same shared asset
    // that loading by name gives.
    EXPECT_EQ(probe->table.Get(), Resources::LoadAsset("Config/Table"));
    EXPECT_FLOAT_EQ(arm->weight, 2.0f);
    EXPECT_EQ(arm->owner.Get(), copy);
    EXPECT_EQ(probe->notDeclared, 5); // only declared fields are the template's
    EXPECT_FALSE(stranger->ResetToTemplate());
}

TEST_F(DataRulesTest, AWideTreeCopiedAndResetKeepsEveryReferenceInsideIt)
{
    // Enough parts that the table pairing originals with copies grows while a reset fills it.
    GameObject* original = GameObject::Create("Street");
    // Builds a chain across siblings: Lamp0 refers to the street, Lamp1 to Lamp0, and so on up to
    // Lamp59, which refers to Lamp58. Each reference stays inside the tree, so each has a
    // counterpart in the copy.
    GameObject* previous = original;
    for (int i = 0; i < 60; ++i) {
        GameObject* lamp = GameObject::Create("Lamp" + std::to_string(i));
        lamp->transform().SetParent(&original->transform());
        lamp->AddComponent<ResetPart>()->owner = previous;
        previous = lamp;
    }
    GameObject* copy = GameObject::Instantiate(*original);
    // Collects the owners in the order of the children, which lets one comparison cover the whole
    // chain.
    auto owners = [](GameObject& street) {
        std::vector<GameObject*> found;
        for (const Transform* lamp : street.transform().Children())
            found.push_back(lamp->gameObject().GetComponent<ResetPart>()->owner.Get());
        return found;
    };
    // The same chain in the copy: the copy itself, then its children 0 to 58. The last child is
    // left out because no lamp refers to it, which gives 60 entries for 60 lamps.
    std::vector<GameObject*> expected{copy};
    for (std::size_t i = 0; i + 1 < copy->transform().Children().size(); ++i)
        expected.push_back(&copy->transform().Children()[i]->gameObject());
    EXPECT_EQ(owners(*copy), expected);

    // Points every lamp at the original street, outside the copy. Resetting must bring back the
    // copy's own lamps; taking over the original's references as they are would leave them in the
    // other tree.
    for (const Transform* lamp : copy->transform().Children())
        lamp->gameObject().GetComponent<ResetPart>()->owner = original;
    // Takes the original object as the source directly, with no template involved.
    copy->ResetFieldsTo(*original);
    EXPECT_EQ(owners(*copy), expected);
}

TEST_F(DataRulesTest, ResetMatchesComponentsByTypeAndChildrenByName)
{
    GameObject* copy = Resources::LoadTemplate("Prefabs/Resettable")->Instantiate();
    GameObject* arm = &copy->transform().Find("Arm")->gameObject();
    GameObject* sibling = GameObject::Create("Sibling");
    sibling->transform().SetParent(&copy->transform());
    // With the newcomer in first place, pairing by position would match it with the template's
    // first child, and Arm's weight would stay 8.
    sibling->transform().SetSiblingIndex(0); // children found by name, not by place
    arm->GetComponent<ResetPart>()->weight = 8.0f;
    auto* probe = copy->GetComponent<ResetProbe>();
    probe->part.Reset();
    copy->ResetToTemplate();
    EXPECT_FLOAT_EQ(arm->GetComponent<ResetPart>()->weight, 2.0f);
    EXPECT_EQ(probe->part.Get(), arm->GetComponent<ResetPart>());

    // A part of the template the object no longer has: references to it become none.
    arm->transform().SetParent(nullptr);
    // Detached and renamed, but still alive. The reference set next is valid before the reset, so
    // the null afterwards comes from the reset finding no counterpart in the tree, not from a
    // destroyed target.
    arm->SetName("Detached");
    probe->part = arm->GetComponent<ResetPart>();
    copy->ResetToTemplate();
    EXPECT_EQ(probe->part.Get(), nullptr);
    // A missing child does not keep the root's other fields from holding the template's values.
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
}
