/*
 * Checks how the touch layer saves its controls to a map, reads them back from text or layout
 * resources, edits them and draws them. Each test starts with a fresh layer whose resources come
 * from the fixture directory, and most build controls, change the layer and compare its serialized
 * map with one taken earlier. That map comparison is how the tests show that a round trip loses
 * nothing and that a refused layout changes nothing. Captured log lines tell a layout that is
 * reported as broken from one that is merely absent or partly skipped.
 */
#include "TouchLayerRig.h"

#include "src/core/ZorvaSerializier.h"
#include "src/input/mobile/Button.h"
#include "src/input/mobile/CameraPanel.h"
#include "src/input/mobile/MobileResources.h"
#include "src/input/mobile/Pan.h"
#include "src/input/mobile/Rotate.h"
#include "src/input/mobile/Stick.h"
#include "src/input/mobile/Zoom.h"

#include "engine/core/Resources.h"

#include <filesystem>

using namespace Game::Character::Input::Mobile;
using Game::Serialization::Value;
using Game::Serialization::ValueMap;
using Layout = MobileControls::Layout;

namespace {

// Layout resources come from the test fixtures (the shipped ones where a test says so).
class TouchLayoutTest : public TouchLayerTest {
protected:
    // The data directory is set for every test, so the one that switches to the shipped assets
    // does not affect the tests of this class that run after it.
    TouchLayoutTest() { engine::Paths::SetDataDirectory(CITY_TEST_FIXTURES); }

    // One control of every kind, each with values away from the defaults.
    void BuildOneOfEach()
    {
        // Six controls are made in all, so the serialized map has the keys "0" to "5"; tests below
        // rely on that count and on "6" being free.
        Button& button = layer->CreateButton("Fire");
        button.Position = {0.7f, 0.8f};
        button.Size = {0.1f, 0.15f};
        button.Toggle = true;
        button.HoldDrag = true;
        button.HoldTimeout = 0.5f;
        button.InvalidateOnDrag = true;
        button.TextureDefault = MobileResources::Find("Button");
        button.TexturePressed = MobileResources::Find("ButtonPressed");
        button.DisableInputGroup = 1;
        // The call returns a general control pointer, so the cast is right only while the
        // ControlType passed matches the class cast to.
        auto* stick = static_cast<Stick*>(layer->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left));
        stick->CircleSize = 200.0f;
        stick->HitSize = 40.0f;
        stick->Sensitivity = 0.75f;
        stick->MoveControlsCircle = MobileResources::Find("StickCircle");
        auto* panel = static_cast<CameraPanel*>(
            layer->CreateMasterControl("Horizontal_R", "Vertical_R", ControlType::CameraPanel, ControlSide::Right));
        panel->Sensitivity = {0.25f, 0.75f};
        panel->HideGUI = true;
        Pan& pan = layer->CreatePan("Pan");
        pan.DoublePan = false;
        pan.Sensitivity = 2.0f;
        layer->CreateRotation("Rotate").Sensitivity = 1.5f;
        Zoom& zoom = layer->CreateZoom("Zoom");
        zoom.ReverseZoom = true;
        zoom.Sensitivity = 3.0f;
    }

    // The controls' names in the order the layer holds them, so a comparison checks both which
    // controls remain and their order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const BaseControl* control : layer->GetControls())
            names.push_back(control->InputKey0);
        return names;
    }
};

TEST_F(TouchLayoutTest, ALayoutWrittenAsTextReadsBackToTheSameControls)
{
    BuildOneOfEach();
    const ValueMap written = layer->Serialize();
    ASSERT_EQ(written.Size(), 6u);
    EXPECT_TRUE(written.Contains("0") && written.Contains("5"));
    const std::string text = Game::Serialization::JsonWriter::Write(Value(written));

    // An empty map is a valid layout and removes every control. Without this step the comparison
    // at the end could pass on the controls left from before.
    layer->Deserialize({});
    ASSERT_TRUE(layer->GetControls().empty());
    const Value read = Game::GlobalComponent::ZorvaSerializier::JSONDeserialize(text);
    ASSERT_TRUE(read.AsMap());
    ASSERT_TRUE(layer->Deserialize(*read.AsMap()));
    // Comparing the maps covers every saved member of all six controls at once, picture names
    // included.
    EXPECT_EQ(layer->Serialize(), written);
}

TEST_F(TouchLayoutTest, OptionalMembersAreWrittenOnlyWhenSet)
{
    Button& plain = layer->CreateButton("Jump");
    const ValueMap map = plain.SerializeJSON();
    EXPECT_FALSE(map.Contains("TextureDefault"));
    EXPECT_FALSE(map.Contains("TexturePressed"));
    // The kind of control is saved as a number, 3 for a button, so layouts already saved depend on
    // that number staying the same.
    EXPECT_EQ(*map.Find("Type"), Value(3));
    ValueMap withoutOptional = map;
    withoutOptional.Erase("InvalidateOnDrag");
    Button& read = layer->CreateButton("");
    // Set away from its default first: if reading reset a member missing from the map instead of
    // leaving it alone, the check below would see false.
    read.InvalidateOnDrag = true;
    read.DeserializeJSON(withoutOptional);
    EXPECT_TRUE(read.InvalidateOnDrag);
    EXPECT_EQ(read.InputKey0, "Jump");
}

TEST_F(TouchLayoutTest, EveryShippedLayoutReadsAndNamesOnlyShippedPictures)
{
    engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
    engine::LogCapture log;
    for (Layout layout : {Layout::FPS, Layout::Orbit, Layout::RPG, Layout::RTS, Layout::ThirdPerson}) {
        SCOPED_TRACE(MobileControls::LayoutPath(layout));
        // The raw text is read as well because the layer turns an unknown picture name into no
        // picture without logging an error, so loading alone would not reveal a misspelt one.
        const std::optional<std::string> text = engine::Resources::LoadText(MobileControls::LayoutPath(layout));
        ASSERT_TRUE(text);
        EXPECT_TRUE(layer->LoadLayout(layout));
        EXPECT_FALSE(layer->GetControls().empty());
        // Each picture a layout names is one the game ships.
        const Value json = Game::GlobalComponent::ZorvaSerializier::JSONDeserialize(*text);
        const ValueMap* controls = json.AsMap();
        ASSERT_TRUE(controls);
        for (const auto& [key, control] : *controls) {
            for (const char* member : {"TextureDefault", "TexturePressed", "MoveControlsCircle", "MoveControlsHit"}) {
                // Picture members are optional, so only those present are looked up.
                if (const Value* name = control.AsMap()->Find(member)) {
                    EXPECT_TRUE(MobileResources::Find(*name->TryGet<std::string>())) << key << " " << member;
                }
            }
        }
    }
    // The shipped Empty layout loads and leaves no controls, unlike the fixture of the same name,
    // which has no text at all and is refused.
    EXPECT_TRUE(layer->LoadLayout(Layout::Empty));
    EXPECT_TRUE(layer->GetControls().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // A sprite is a path below the assets directory without its extension:
    // "MobileResources/ButtonPressed" stands for MobileResources/ButtonPressed.png there.
    for (const MobileTexture& texture : MobileResources::All())
        EXPECT_TRUE(std::filesystem::exists(std::string(CITY_ASSETS_DIR) + "/" + texture.Sprite + ".png")) << texture.Name;
}

// Loading is all or nothing. The RPG case matters most: its first control is in order and only the
// second fails, yet neither the first may appear nor the old controls go.
TEST_F(TouchLayoutTest, ALayoutThatDoesNotReadLeavesTheControlsAsTheyWere)
{
    struct Case {
        Layout layout;
        const char* what;
        // Error lines expected: one when there is text that cannot be used, none when the resource
        // is missing or empty, though LoadLayout returns false in all five cases.
        int errors;
    };
    // The fixtures: FPS is cut short, Orbit is a list, RPG's second control lacks a member, ThirdPerson is
    // missing, Empty is an empty file.
    const Case cases[] = {
        {Layout::FPS, "malformed text", 1},
        {Layout::Orbit, "not an object", 1},
        {Layout::RPG, "missing member", 1},
        {Layout::ThirdPerson, "no such resource", 0},
        {Layout::Empty, "empty resource", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused layout leaves its six controls behind, so without clearing them the second
        // case would start with twelve.
        layer->Deserialize({});
        BuildOneOfEach();
        const ValueMap before = layer->Serialize();
        // Created after the controls are built, and anew for each case, so it counts only the
        // errors of this one load.
        engine::LogCapture log;
        EXPECT_FALSE(layer->LoadLayout(c.layout));
        EXPECT_EQ(layer->Serialize(), before);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
}

TEST_F(TouchLayoutTest, AControlThatIsNotAnObjectRefusesTheWholeLayout)
{
    BuildOneOfEach();
    const ValueMap before = layer->Serialize();
    ValueMap layout = before;
    // The other six entries are valid and "6" is the next free key, so the number 42 is the only
    // reason to refuse the layout.
    layout.Set("6", Value(42));
    engine::LogCapture log;
    EXPECT_FALSE(layer->Deserialize(layout));
    EXPECT_EQ(layer->Serialize(), before);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Layout control \"6\" is not an object; the touch controls stay as they were"));
}

// The RTS fixture was saved with a UTF-8 byte-order mark, which the reader skips.
TEST_F(TouchLayoutTest, UnknownControlTypesAreSkippedAndPicturesAreChosenOnlyFromTheShippedOnes)
{
    engine::LogCapture log;
    ASSERT_TRUE(layer->LoadLayout(Layout::RTS));
    // Only the one button remains, as entries of unknown type are left out while the rest of the
    // layout still loads; a missing member or an entry that is no object refuses it all.
    ASSERT_EQ(layer->GetControls().size(), 1u);
    const auto& button = static_cast<const Button&>(*layer->GetControls()[0]);
    EXPECT_EQ(button.InputKey0, "Jump");
    EXPECT_TRUE(button.Toggle);
    EXPECT_FLOAT_EQ(button.HoldTimeout, 0.5f);
    EXPECT_EQ(button.DisableInputGroup, 1);
    EXPECT_FLOAT_EQ(button.Position.y, 0.2f);
    EXPECT_FALSE(button.TextureDefault); // a path is not a picture name
    ASSERT_TRUE(button.TexturePressed);
    EXPECT_EQ(button.TexturePressed->Sprite, "MobileResources/ButtonPressed");
    // A name that matched no picture is not kept, so saving this layout again drops the member.
    EXPECT_FALSE(button.SerializeJSON().Contains("TextureDefault"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TouchLayoutTest, EditingOperationsAddRemoveAndCopyControls)
{
    Button& source = layer->CreateButton("A");
    source.Position = {0.1f, 0.2f};
    source.Size = {0.3f, 0.4f};
    source.Toggle = true;
    source.PreserveTextureRatio = false;
    source.TexturePressed = MobileResources::Find("ButtonPressed");
    source.HoldTimeout = 2.0f;
    Button& copy = layer->CreateButton("B");
    MobileControls::DuplicateButtonValues(copy, source);
    EXPECT_EQ(copy.Position, source.Position);
    EXPECT_EQ(copy.Size, source.Size);
    EXPECT_TRUE(copy.Toggle);
    EXPECT_FALSE(copy.PreserveTextureRatio);
    EXPECT_EQ(copy.TexturePressed, source.TexturePressed);
    // The hold timeout is not among the copied values: the source has 2.0, while the copy keeps
    // the 0.3 it was created with.
    EXPECT_FLOAT_EQ(copy.HoldTimeout, 0.3f);
    Pan& pan = layer->CreatePan("P");
    MobileControls::DuplicateBasicValues(pan, source);
    EXPECT_EQ(pan.Size, source.Size);
    EXPECT_EQ(pan.Priority, 2);
    layer->RemoveControl(copy);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "P"}));
}

// A control made now answers to its name at once, before any pass has sorted the controls.
TEST_F(TouchLayoutTest, ANewControlAnswersToItsNameBeforeTheNextPass)
{
    layer->CreateButton("A");
    Button& fire = layer->CreateButton("Fire");
    // Pressed directly on the control with no frame run, so GetButton has to find it by name in
    // the list as it stands now.
    fire.Press();
    EXPECT_TRUE(layer->GetButton("Fire"));
    layer->RemoveControl(fire);
    // Asking for the name of a removed control reads as not pressed, even though it was held when
    // it was removed.
    EXPECT_FALSE(layer->GetButton("Fire"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST_F(TouchLayoutTest, TheLayerDrawsItsControlsAndHidesWhatIsNoLongerDrawn)
{
    Button& button = layer->CreateButton("Fire");
    button.Size = {0.2f, 0.2f};
    button.TextureDefault = MobileResources::Find("Button");
    layer->CreatePan("Pan").Size = {1, 1};
    layer->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    // The stick is last because it was made last and no frame has yet run to sort the controls.
    auto& stick = static_cast<Stick&>(*layer->GetControls().back());
    stick.MoveControlsCircle = MobileResources::Find("StickCircle");
    stick.MoveControlsHit = MobileResources::Find("StickHit");
    Frame();
    // The one picture is the button's; an untouched stick adds none.
    EXPECT_EQ(layer->Painter().TextureCount(), 1);
    EXPECT_EQ(layer->Painter().BoxCount(), 1);
    // A touch on the stick's side shows its ring and thumb.
    Down(0, {200, 200});
    // The button's picture plus the stick's ring and thumb.
    EXPECT_EQ(layer->Painter().TextureCount(), 3);
    button.HideGUI = true;
    Up(0, {200, 200});
    // The finger still reads End in the frame that Up runs; this second frame draws the layer with
    // no finger left. The count then falls from 3 to 0, so pictures shown earlier must be hidden,
    // not just left undrawn.
    Frame();
    EXPECT_EQ(layer->Painter().TextureCount(), 0);
}

} // namespace
