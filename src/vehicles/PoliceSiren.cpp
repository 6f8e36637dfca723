/*
 * Runs the siren on two clocks: a routine flips the map marks by frame count, and a fixed-step
 * timer flips the roof lights by seconds. Init starts a delayed search for the driver, and finding
 * one sets working, which lets FixedUpdate advance the timer. DeInit stops the routines and clears
 * that state, so Init can start afresh.
 */
#include "src/vehicles/PoliceSiren.h"

#include "src/npc/DummyDriver.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

// The 0.5 s period holds until Init replaces it with ChangeLightTime.
PoliceSiren::PoliceSiren() : slowUpdateProc([this] { ToggleLights(); }, 0.5f) {}

void PoliceSiren::Init()
{
    slowUpdateProc.SetUpdateTime(ChangeLightTime);
    if (SirenAudioSource && SirenSound)
        SirenAudioSource->SetClip(SirenSound);
    // A repeated Init drops the pending search, so two searches never run side by side.
    StopRoutine(driverLookUp);
    driverLookUp = StartRoutine(LookForDriver());
}

engine::Routine PoliceSiren::LookForDriver()
{
    co_await engine::WaitForSeconds(DriverLookUpDelay);
    InitDummyDriver();
}

void PoliceSiren::InitDummyDriver()
{
    currentDummyDriver = gameObject().GetComponentInChildren<NPC::DummyDriver>();
    if (!currentDummyDriver)
        return;
    if (SirenAudioSource)
        SirenAudioSource->Play();
    // Two mark routines would both flip activeRedMark and spoil the rhythm.
    StopRoutine(markRoutine);
    markRoutine = StartRoutine(MarkRoutine());
    working = true;
}

engine::Routine PoliceSiren::MarkRoutine()
{
    for (;;) {
        activeRedMark = !activeRedMark;
        Show(RedMark, activeRedMark);
        Show(BlueMark, !activeRedMark);
        // Counted in frames, so the pace follows the frame rate: 15 frames last a quarter of a
        // second at 60 fps.
        for (int frame = 0; frame < ChangeMarkerWaitingFrame; ++frame)
            co_await engine::NextFrame();
    }
}

void PoliceSiren::FixedUpdate()
{
    if (working)
        slowUpdateProc.ProceedOnFixedUpdate();
}

void PoliceSiren::ToggleLights()
{
    activeRedLight = !activeRedLight;
    Show(RedLight, activeRedLight);
    Show(BlueLight, !activeRedLight);
}

void PoliceSiren::DeInit()
{
    // A silenced or pooled car must neither blink on the map nor start its siren later.
    StopRoutine(driverLookUp);
    StopRoutine(markRoutine);
    if (SirenAudioSource) {
        SirenAudioSource->Stop();
        SirenAudioSource->SetClip(nullptr);
    }
    Show(BlueLight, false);
    Show(RedLight, false);
    Show(BlueMark, false);
    Show(RedMark, false);
    currentDummyDriver = nullptr;
    working = false;
}

void PoliceSiren::Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void PoliceSiren::Declare(engine::Declaration<PoliceSiren>& d)
{
    d.Field("BlueLight", &PoliceSiren::BlueLight)
        .Field("RedLight", &PoliceSiren::RedLight)
        .Field("BlueMark", &PoliceSiren::BlueMark)
        .Field("RedMark", &PoliceSiren::RedMark)
        .Field("ChangeLightTime", &PoliceSiren::ChangeLightTime)
        .Field("SirenAudioSource", &PoliceSiren::SirenAudioSource)
        .Field("SirenSound", &PoliceSiren::SirenSound);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::PoliceSiren);
