#pragma once

#include "src/audio/RadioSeat.h"
#include "src/core/PlayerPresence.h"
#include "src/core/SlowUpdateProc.h"
#include "src/core/VehicleType.h"
#include "src/quests/IQuestHero.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Game::Character {

namespace CharacterController {
class AnimationController;
class Player;
} // namespace CharacterController
} // namespace Game::Character

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace engine::ui {
class Image;
}

namespace Game::Character {

// The get-in button's icon for each kind of vehicle (sprite names).
struct SpritesForGetInButton {
    std::string Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat;

    // The icon of `type`; none for the kinds without one. The icon stays as it is without one, or when it is empty.
    const std::string* For(Vehicle::VehicleType type) const;

    static void DeclareFields(engine::RecordFields<SpritesForGetInButton>& f);
};

// How every subsystem reaches the current hero, and how the hero gets into and out of vehicles: it keeps the
// vehicles near the hero and offers the nearest, walks the hero to its door, seats him (sliding the body,
// blending the skeleton onto the vehicle's driver skeleton), switches buttons, camera and controls, and undoes
// all of it on the way out, however fast, in deep water or on death. It also teleports the hero.
class PlayerInteractionsManager : public engine::Component,
                                  public Audio::IRadioSeat,
                                  public IPlayerPosition,
                                  public GlobalComponent::Qwest::IQuestHero {
public:
    // m/s of a car from which leaving is a jump out.
    static constexpr float DropFromSpeedCar = 15.0f;
    // m/s of a motorbike from which leaving is a jump out, and from which the jump ends as a ragdoll.
    static constexpr float DropFromSpeedMoto = 7.0f;
    static constexpr float DropFromSpeedFastMoto = 20.0f;
    static constexpr float waitingTimeForVehicleButtons = 5.0f;
    // Candidates this far away or farther are dropped.
    static constexpr float distanceForDisableGetIn = 6.0f;
    static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
    static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    // Seconds before the driver status of a motorbike taken from an NPC driver comes alive.
    static constexpr float GetInMotorcycleAnimationLength = 2.0f;
    // Seconds of the skeleton blend, and the choice of the nearest vehicle's period.
    static constexpr float SkeletonBlendTime = 3.0f;
    static constexpr float NearestVehiclePeriod = 0.1f;
    // The hero is placed once he is this close to a teleport target.
    static constexpr float TeleportArrivalDistance = 5.0f;
    static constexpr float TeleportWaitStep = 0.25f;

    // The registered manager; none before the scene registers it.
    static PlayerInteractionsManager* Instance() { return instance.Get(); }
    // The current hero; none without a manager or a hero.
    static CharacterController::Player* Player();
    CharacterController::AnimationController* animationController() const;

    void SetPlayer(CharacterController::Player* hero) { player = hero; }

    // The vehicle offered, entered or last left.
    engine::Ref<Vehicle::DrivableVehicle> LastDrivableVehicle;
    float MovePlayerToVehicleSpeed = 10.0f;
    float RotatePlayerToVehicleSpeed = 1.0f;
    // The seat slide is running.
    bool MovePlayerToVehicle = false;
    engine::Ref<engine::GameObject> GetInVehicleButton;
    engine::Ref<engine::GameObject> GetOutVehicleButton;
    SpritesForGetInButton GetInSprites;
    // The icon on the get-in button.
    engine::Ref<engine::ui::Image> m_EnterButtonIcon;
    // The HUD's get-in-metro button, shown by the hero's sensor near a station.
    engine::Ref<engine::GameObject> GetInMetroButton;
    float TweakingTic = 0.2f;
    // The hero is in a vehicle; he sits (every kind but two-wheelers, once the skeleton blend has run).
    bool inVehicle = false;
    bool sitInVehicle = false;

    engine::Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.Get(); }
    engine::Transform* CharacterHips() const { return characterHips.Get(); }
    engine::Transform* SkeletonInVehicle() const { return skeletonInVehicle.Get(); }
    engine::Transform* DriverHips() const { return driverHips.Get(); }
    bool ForceEnter() const { return forceEnter; }
    bool OutFromCar() const { return outFromCar; }
    float TweakTimeOut() const { return tweakTimeOut; }
    bool CurrentStateForGetInButton() const { return currentStateForGetInButton; }

    // The hero is inside the metro.
    static bool IsPlayerInMetro();
    // No massacre task runs and the weapon in hand is not reloading.
    bool InteractionsAllowed() const;
    bool IsAbleToInteractWithVehicle() const;
    bool IsPossibleGetOut() const;
    bool IsReplaceOnRagdollAfterAnimation() const;
    bool IsDrivingAVehicle() const override;
    // In a vehicle whose kind has a radio.
    bool SeatedWithRadio() const override;
    bool LastVehicleHasGPS() const override;
    // The vehicle's position while driving, else the ragdoll's hips' while ragdolled, else the hero's.
    engine::Vector3 GetPlayerPosition() const override;
    bool PlayerInVehicle() const override { return inVehicle; }

    // A candidate for the get-in button, reported by the hero's sensor; once.
    void NewNearestVehicle(Vehicle::DrivableVehicle* vehicle);
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    const std::vector<engine::Ref<Vehicle::DrivableVehicle>>& NearestVehicles() const { return nearestVehicles; }
    // A vehicle in the way of the hero's walk to another one.
    void AddObstacle(Vehicle::DrivableVehicle* vehicle);
    void RemoveObstacles();
    // Offers the nearest candidate that can be entered, closer than distanceForDisableGetIn; drops farther ones.
    void ChooseNearestVehicle();

    // The get-in button: starts the walk to the offered vehicle's door (or, for tanks and walking machines,
    // the entry at once).
    void GetIntoVehicle();
    // The entry proper, at the door.
    void InteractionWithVehicle();
    void GetOutFromVehicle(bool isRaggdol);
    void InstantEnterVehicle(Vehicle::DrivableVehicle& vehicle, bool isTransformer);
    Vehicle::DrivableVehicle* InstantExitVehicle(bool isTransformer);
    void DieInCar();

    void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
    void ResetGetInOutButtons();
    void SwitchSpriteOnGetInButton(Vehicle::VehicleType vehicleType);
    void SwitchSkeletons(bool on, bool isAnimatorRebind);
    void ResetCharacterHipsPlace();
    static void MoveCharacterToSitPosition(engine::Transform& character, const engine::Transform& sample, float tic);
    static void TweakingSkeleton(engine::Transform& character, const engine::Transform& sample, float tic);
    void StopTweakingSkeleton();
    // The hero's skeleton put on the driver skeleton at once, as when he is put in without an animation.
    void SeatAtOnce(Vehicle::DrivableVehicle& vehicle);

    // False without a hero; otherwise a teleport under way is replaced by this one.
    bool TeleportPlayerToPosition(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    bool TeleportPlayerToPosition(const engine::Vector3& position)
    {
        return TeleportPlayerToPosition(position, engine::Quaternion::Identity());
    }
    bool TeleportPlayerToPosition(const engine::Transform& target)
    {
        return TeleportPlayerToPosition(target.Position(), target.Rotation());
    }

    // A vehicle left where a quest wanted it goes once the hero is off it: back to the pool, or destroyed when
    // the pool does not take it. The transformer's own vehicle stays.
    void TakeVehicleAway(Vehicle::DrivableVehicle& vehicle);

    // What the quests ask of the hero (the rest of their questions are answered above).
    GlobalComponent::Qwest::IQuestVehicle* LastVehicle() const override;
    bool HeroIsTransformer() const override;
    bool IsHeroBody(const engine::GameObject& object) const override;
    void TakeVehicleAway(GlobalComponent::Qwest::IQuestVehicle& vehicle) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    static void Declare(engine::Declaration<PlayerInteractionsManager>& d);

private:
    void GetInOutCar(bool isIn);
    void GetInOutMoto(bool isIn, bool isRagdoll);
    void GetInOutBike(bool isIn);
    void GetInOutHelicopter(bool isIn);
    void GetInOutTank(bool isIn);
    void GetInOutMech(bool isIn);
    // The walk to a door of the last vehicle.
    void StartWalkTo(int doorIndex);
    // The get-in button takes the state last asked for, the get-out button `vehicleOut`.
    engine::Routine SwitchButtonsLater(bool vehicleOut);
    void SetDriverSkeleton(Vehicle::DrivableVehicle& vehicle);
    // The camera back on foot, the controls, the vehicle let go; the common end of every way out.
    void LeaveVehicle(Vehicle::DrivableVehicle& vehicle, bool aimAtHero);
    // On foot again: the flags and the exit triggers.
    void MarkOut(Vehicle::DrivableVehicle& vehicle);
    // The desktop's Action key (and the HUD buttons holding it): in or out of the vehicle on offer.
    void ReadActionButton();
    // The log line, the minimap and the radio on the way in.
    void AnnounceEntry(Vehicle::DrivableVehicle& vehicle) const;
    void RunActionTriggers(int triggerType, Vehicle::DrivableVehicle* vehicle) const;
    void SlideToSeat();
    void BlendSkeleton();
    void SettleOnSeat(Vehicle::DrivableVehicle& vehicle, float tic);
    void ClearPitchAndRoll() const;
    engine::Routine Teleport(engine::Vector3 position, engine::Quaternion rotation);
    engine::Routine TakeAwayWhenLeft(engine::Ref<Vehicle::DrivableVehicle> vehicle);

    static inline engine::Ref<PlayerInteractionsManager> instance;
    engine::Ref<CharacterController::Player> player;
    engine::Ref<engine::Transform> skeletonOfCharacter;
    engine::Ref<engine::Transform> characterHips;
    engine::Ref<engine::Transform> skeletonInVehicle;
    engine::Ref<engine::Transform> driverHips;
    float defoultTic = 0.2f;
    float tweakTimer = 0.0f;
    float tweakTimeOut = 0.0f;
    bool forceEnter = false;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> vehiclesWithObstacles;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> nearestVehicles;
    bool outFromCar = false;
    bool currentStateForGetInButton = false;
    bool missingButtonsTold = false;
    Game::SlowUpdateProc slowUpdateProc{[this] {
                                                       if (!inVehicle)
                                                           ChooseNearestVehicle();
                                                   },
                                                   NearestVehiclePeriod};
    engine::RoutineHandle teleport;
    engine::RoutineHandle buttonsLater;
    bool pendingGetOut = false;
};

} // namespace Game::Character
