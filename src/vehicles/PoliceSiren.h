#pragma once

#include "src/core/IInitable.h"
#include "src/core/SlowUpdateProc.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Game::NPC {
class DummyDriver;
}

namespace Game::Vehicle {

// The police car's roof lights, siren and map marks. A moment after the car is taken from the pool it looks
// for the officer in the seat: with one the siren plays, the roof lights alternate every ChangeLightTime and
// the map marks every ChangeMarkerWaitingFrame frames; without one the car stays silent and dark. Everything
// stops when the officer gets out or the car goes back to the pool.
class PoliceSiren : public engine::Component, public GlobalComponent::IInitable {
public:
    static constexpr int ChangeMarkerWaitingFrame = 15;
    // Seconds between taking the car and looking for its driver (he is seated just after the take).
    static constexpr float DriverLookUpDelay = 0.2f;

    engine::Ref<engine::GameObject> BlueLight;
    engine::Ref<engine::GameObject> RedLight;
    engine::Ref<engine::GameObject> BlueMark;
    engine::Ref<engine::GameObject> RedMark;
    float ChangeLightTime = 0.5f;
    engine::Ref<engine::AudioSource> SirenAudioSource;
    std::shared_ptr<engine::AudioClip> SirenSound;

    PoliceSiren();

    void Init() override;
    void DeInit() override;

    bool Working() const { return working; }
    bool ActiveRedLight() const { return activeRedLight; }
    bool ActiveRedMark() const { return activeRedMark; }
    NPC::DummyDriver* CurrentDummyDriver() const { return currentDummyDriver.Get(); }

    void FixedUpdate() override;

    static void Declare(engine::Declaration<PoliceSiren>& d);

private:
    engine::Routine LookForDriver();
    engine::Routine MarkRoutine();
    void InitDummyDriver();
    void ToggleLights();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

    bool working = false;
    bool activeRedLight = false;
    bool activeRedMark = false;
    SlowUpdateProc slowUpdateProc;
    engine::Ref<NPC::DummyDriver> currentDummyDriver;
    engine::RoutineHandle driverLookUp;
    engine::RoutineHandle markRoutine;
};

} // namespace Game::Vehicle
