/*
 * Connects a hero to the camera, the minimap and the on-screen controls, and swaps his visible
 * models. The interface widgets are known through the default hero, so SetUpUI copies his
 * references to the incoming hero and then shows or hides controls by the helper's flags and
 * transformation list. The two model methods place a copy where the old model stands and redirect
 * the components that refer to it. The hero's parts are read through PlayerSetuperHelper, no state
 * is kept here between calls, and a missing part skips its own step instead of failing.
 */
#include "src/character/PlayerSetuper.h"

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "src/camera/CameraManager.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerSetuperHelper.h"
#include "src/character/abilities/SuperKick.h"
#include "src/input/ControlsPanelManager.h"
#include "src/map/MiniMap.h"
#include "src/progress/StatsManager.h"
#include "src/ui/UIGame.h"
#include "src/vehicles/Transformer.h"
#include "src/weapons/WeaponController.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Tools {

using Character::CharacterController::PlayerSetuperHelper;
using GlobalComponent::ControlsType;

namespace {
// The transformer of a hero whose set-up gives him transformation buttons; none for an ordinary hero.
Vehicle::Transformer* TransformerOf(const PlayerSetuperHelper& helper)
{
    const Character::CharacterController::Player* hero = helper.PlayerScript.Get();
    return hero && !helper.TransformationControlsPanels.empty() ? hero->Transformer.Get() : nullptr;
}

// A root given by the caller wins over the running game screen; null means there is no interface
// to adjust.
engine::GameObject* InterfaceRoot(engine::GameObject* UIGO)
{
    if (UIGO)
        return UIGO;
    UI::UIGame* screen = UI::UIGame::Instance();
    return screen ? &screen->gameObject() : nullptr;
}

// Bone paths are looked up from the model's root, so a replacement model needs the same bone
// names. A renamed bone makes SwitchModel pass over the placeholders of that hand.
constexpr const char* RightHand = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R";
constexpr const char* LeftHand = "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L";
// Names a child object of a hand bone that has to survive a change of model. The right hand has
// two such children and therefore two entries in the table.
struct Placeholder {
    const char* hand;
    const char* name;
};
constexpr std::array<Placeholder, 3> HandPlaceholders{
    {{RightHand, "WeaponsPlaceholder"}, {RightHand, "HookPlaceholder"}, {LeftHand, "LeftWeaponsPlaceholder"}}};

// Accepts a null parent and a path that finds nothing, so callers need not check whether an
// interface has the widget.
void Show(engine::Transform* parent, const std::string& path, bool shown)
{
    if (engine::Transform* widget = parent ? parent->Find(path) : nullptr)
        widget->gameObject().SetActive(shown);
}
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& widgets, bool shown)
{
    for (const auto& widget : widgets)
        if (engine::GameObject* object = widget.Get())
            object->SetActive(shown);
}
// Gives null without a hero, which lets SetUpUI skip the kick button for either side.
Character::SuperKick* KickOf(const PlayerSetuperHelper& helper)
{
    const Character::CharacterController::Player* hero = helper.PlayerScript.Get();
    return hero ? Character::SuperKick::Of(hero->gameObject()) : nullptr;
}
} // namespace

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper& playerSetupHelperInstance, engine::GameObject*)
{
    Character::CharacterController::Player* hero = playerSetupHelperInstance.PlayerScript.Get();
    if (!hero)
        return;
    if (Character::CameraManager* camera = Character::CameraManager::Instance())
        camera->SetCameraTarget(&hero->transform());
    if (MapStuff::MiniMap* miniMap = MapStuff::MiniMap::Instance())
        miniMap->Target = &hero->gameObject();
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper& playerSetupHelperInstance, const PlayerSetuperHelper& defaultHelper,
                            engine::GameObject* UIGO)
{
    Weapons::WeaponController* weapons = playerSetupHelperInstance.WeaponController.Get();
    // Both sides must have the component before references are copied; the same pattern guards the
    // blocks below, so a hero lacking one part still receives the widgets for the others.
    if (const Weapons::WeaponController* defaultWeapons = defaultHelper.WeaponController.Get(); weapons && defaultWeapons) {
        weapons->AmmoText = defaultWeapons->AmmoText;
        weapons->WeaponImage = defaultWeapons->WeaponImage;
    }
    if (Character::SuperKick* kick = KickOf(playerSetupHelperInstance))
        if (const Character::SuperKick* defaultKick = KickOf(defaultHelper))
            kick->SuperKickButton = defaultKick->SuperKickButton;
    Character::CharacterController::AnimationController* motor = playerSetupHelperInstance.AnimationController.Get();
    if (const Character::CharacterController::AnimationController* defaultMotor = defaultHelper.AnimationController.Get();
        motor && defaultMotor) {
        motor->SprintButton = defaultMotor->SprintButton;
        motor->ShootRopeButtons = defaultMotor->ShootRopeButtons;
        motor->FlyInputs = defaultMotor->FlyInputs;
        // Both heroes now refer to the same buttons, so showing them affects the one shared
        // interface. A hero with Rope false hides the rope buttons; when the default hero returns,
        // the copies above assign his own references to themselves and his own flags set the
        // visibility again.
        ShowAll(motor->ShootRopeButtons, playerSetupHelperInstance.Rope);
        ShowAll(motor->FlyInputs, playerSetupHelperInstance.SuperFly);
    }
    Character::CharacterController::Player* hero = playerSetupHelperInstance.PlayerScript.Get();
    if (const Character::CharacterController::Player* defaultHero = defaultHelper.PlayerScript.Get(); hero && defaultHero) {
        // Only the displays are handed over, not the values: the incoming hero keeps his own
        // health and stamina and shows them on the shared bars.
        hero->Health.StatDisplay = defaultHero->Health.StatDisplay;
        StatsManager* stats = hero->stats.Get();
        if (const StatsManager* defaultStats = defaultHero->stats.Get(); stats && defaultStats)
            stats->stamina.StatDisplay = defaultStats->stamina.StatDisplay;
    }

    engine::GameObject* root = InterfaceRoot(UIGO);
    // The references above are copied even without an interface root; only the visibility changes
    // below need one.
    if (!root)
        return;
    const std::vector<ControlsType>& transformations = playerSetupHelperInstance.TransformationControlsPanels;
    const bool transforms = !transformations.empty();
    engine::Transform& rootTransform = root->transform();
    // The two buttons exclude each other: one listed transformation shows Transformation and hides
    // GetInButton, while an empty list does the reverse.
    Show(&rootTransform, std::string(CharacterControls) + "OnGroundControls/Transformation", transforms);
    Show(&rootTransform, std::string(CharacterControls) + "OnGroundControls/GetInButton", !transforms);

    engine::Transform* controls = rootTransform.Find("Canvas/Game/Controls");
    auto* panels = controls ? controls->gameObject().GetComponent<GlobalComponent::ControlsPanelManager>() : nullptr;
    if (!panels)
        return;
    for (ControlsType type : allControlsPanels) {
        engine::Transform* panel = nullptr;
        try {
            panel = &panels->GetControlPanel(type);
        } catch (const std::out_of_range&) {
            continue; // an interface without this vehicle's panel
        }
        // With a single listed type, that panel shows its Transformation button and the other
        // panels hide theirs, while GetOutButton is hidden on them all. With an empty list
        // GetOutButton is shown throughout.
        const bool listed = std::find(transformations.begin(), transformations.end(), type) != transformations.end();
        Show(panel, "Transformation", transforms && listed);
        Show(panel, "GetOutButton", !transforms);
    }
}

// The old model is left in the scene, so its removal is up to the caller. It has to exist during
// this call, because its pose, its parent and its hand placeholders are taken from it.
engine::GameObject* PlayerSetuper::SwitchModel(PlayerSetuperHelper& playerSetupHelperInstance,
                                               const engine::GameObject& newModelPrefab,
                                               engine::GameObject& oldModelInstance)
{
    engine::Transform& old = oldModelInstance.transform();
    engine::GameObject* copy =
        engine::GameObject::Instantiate(newModelPrefab, old.Position(), old.Rotation(), old.Parent());
    for (const Placeholder& placeholder : HandPlaceholders) {
        engine::Transform* hand = old.Find(placeholder.hand);
        engine::Transform* moved = hand ? hand->Find(placeholder.name) : nullptr;
        engine::Transform* newHand = copy->transform().Find(placeholder.hand);
        // A placeholder stays on the old model if either skeleton lacks the hand or the old hand
        // lacks the child; the others are still moved.
        if (!moved || !newHand)
            continue;
        // The local pose is saved and written back around the change of parent, so an object held
        // 0.1 units from the old hand bone sits 0.1 units from the new one, wherever that bone is.
        const engine::Vector3 localPosition = moved->LocalPosition();
        const engine::Quaternion localRotation = moved->LocalRotation();
        moved->SetParent(newHand, false);
        moved->SetLocalPosition(localPosition);
        moved->SetLocalRotation(localRotation);
    }
    if (Character::CharacterController::AnimationController* motor = playerSetupHelperInstance.AnimationController.Get()) {
        motor->CharacterModel = &copy->transform();
        // The animator drives the bones it finds below it by name: bound afresh, it takes the copy's.
        if (engine::Animator* animator = motor->MainAnimatorOf())
            animator->Rebind();
    }
    // Keeps the transformer from holding on to the replaced model. This applies only to a hero
    // with transformation panels, as TransformerOf returns null for others.
    if (Vehicle::Transformer* transformer = TransformerOf(playerSetupHelperInstance))
        transformer->robotModel = copy;
    return copy;
}

// Unlike SwitchModel, this destroys the old model itself, so the caller must continue with the
// returned copy.
engine::GameObject* PlayerSetuper::SwitchTransformationModel(PlayerSetuperHelper& playerSetupHelperInstance,
                                                             const engine::GameObject& NewTransformationModel,
                                                             engine::GameObject& OldTransformationModel)
{
    engine::Transform& old = OldTransformationModel.transform();
    engine::GameObject* copy =
        engine::GameObject::Instantiate(NewTransformationModel, old.Position(), old.Rotation(), old.Parent());
    // The new form starts hidden, whatever the active state of the template or the old model.
    copy->SetActive(false);
    // Redirected before the old model is destroyed, so the transformer is not left pointing at it.
    if (Vehicle::Transformer* transformer = TransformerOf(playerSetupHelperInstance))
        transformer->transformationModel = copy;
    engine::Object::Destroy(&OldTransformationModel);
    return copy;
}

} // namespace Game::Tools
