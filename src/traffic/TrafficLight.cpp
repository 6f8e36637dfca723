/*
 * Steps a light through its table and switches the objects of each colour. Awake checks the table,
 * halves the end times and sums the cycle; OnEnable then works out from the clock which colour is
 * due and how much of it is left. FixedUpdate calls NextSignal when that time has run out, and
 * redPhase holds the direction of the walk. The colour's value doubles as its table index, so
 * entries must stand in enum order.
 */
#include "src/traffic/TrafficLight.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

#include <cmath>

namespace Game::Traffic {

void LightObjects::DeclareFields(engine::RecordFields<LightObjects>& f)
{
    f.Field("TrafficLight", &LightObjects::TrafficLight)
        .Field("ActiveTime", &LightObjects::ActiveTime)
        .Field("Objects", &LightObjects::Objects);
}

// NaN is not below zero, so isfinite is what rejects it. A single zero time is allowed; Awake
// refuses a table whose times add up to zero.
bool TrafficLight::CheckTable() const
{
    const std::string name = engine::Quoted(gameObject().Name());
    if (LightAndObjects.empty()) {
        engine::Log::Error("The traffic light {} has an empty table; it stays dark", name);
        return false;
    }
    for (const LightObjects& entry : LightAndObjects)
        if (entry.ActiveTime < 0.0f || !std::isfinite(entry.ActiveTime)) {
            engine::Log::Error("The traffic light {} shows {} for {} s; it stays dark", name,
                               engine::EnumName(entry.TrafficLight), entry.ActiveTime);
            return false;
        }
    return true;
}

void TrafficLight::Awake()
{
    working = CheckTable();
    if (working) {
        // Each end of the walk is passed twice a period, half its time each way.
        LightAndObjects.front().ActiveTime *= 0.5f;
        if (LightAndObjects.size() > 1)
            LightAndObjects.back().ActiveTime *= 0.5f;
        // Times of 10, 2 and 8 s have become 5, 2 and 4 by now, a cycle of 11 s. The halving
        // changes the table itself, so it must happen only once.
        cycleTime = 0.0f;
        for (const LightObjects& entry : LightAndObjects)
            cycleTime += entry.ActiveTime;
        if (cycleTime <= 0.0f) {
            engine::Log::Error("The traffic light {} has a cycle of 0 s; it stays dark", engine::Quoted(gameObject().Name()));
            working = false;
        }
    }
    // Runs for a refused table too, so its objects are switched off as well.
    for (const LightObjects& entry : LightAndObjects)
        for (const auto& object : entry.Objects)
            if (object)
                object->SetActive(false);
}

void TrafficLight::OnEnable()
{
    if (!working)
        return;
    const float now = engine::Time::Now();
    // With a cycle of 11 s at 25 s on the clock, two cycles are over and 3 s of an even one have
    // passed. With RedFirst and times of 5, 2 and 4 that is Red with 2 s left.
    const double cycles = std::floor(static_cast<double>(now) / cycleTime);
    const float phaseTime = static_cast<float>(static_cast<double>(now) - cycles * cycleTime);
    const bool evenCycle = std::fmod(cycles, 2.0) == 0.0;
    float signalLength = 0.0f;
    bool localRedPhase = false;
    const TrafficLightColor color = CalculateCurrentColor(phaseTime, evenCycle, signalLength, localRedPhase);
    redPhase = localRedPhase;
    ActivateLight(color);
    // Must follow ActivateLight, which sets the colour's full time; only the rest of the window is
    // due here.
    currentSignalLength = signalLength;
}

void TrafficLight::FixedUpdate()
{
    if (working && engine::Time::Now() >= lastSignalChangeTime + currentSignalLength)
        NextSignal();
}

TrafficLightColor TrafficLight::CalculateCurrentColor(float phaseTime, bool evenCycle, float& signalLength,
                                                      bool& localRedPhase) const
{
    localRedPhase = evenCycle == RedFirst;
    const std::size_t count = LightAndObjects.size();
    float end = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const LightObjects& entry = LightAndObjects[localRedPhase ? k : count - 1 - k];
        end += entry.ActiveTime;
        // Rounding can put phaseTime at or past the sum of all times; the last entry then takes it
        // with 0 s left.
        if (phaseTime < end || k + 1 == count) {
            signalLength = std::max(0.0f, end - phaseTime);
            return entry.TrafficLight;
        }
    }
    signalLength = 0.0f;
    return TrafficLightColor::None;
}

void TrafficLight::ActivateLight(TrafficLightColor trafficLightType)
{
    // Switched off before the new colour goes on, so an object listed under both ends up on.
    SetLightObjectsStatus(currentTrafficLight, false);
    float activeTime = 0.0f;
    SetLightObjectsStatus(trafficLightType, true, &activeTime);
    currentSignalLength = activeTime;
    currentTrafficLight = trafficLightType;
    lastSignalChangeTime = engine::Time::Now();
}

bool TrafficLight::SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate, float* activeTime)
{
    for (const LightObjects& entry : LightAndObjects) {
        if (entry.TrafficLight != trafficLightType)
            continue;
        for (const auto& object : entry.Objects)
            if (object)
                object->SetActive(activate);
        if (activeTime)
            *activeTime = entry.ActiveTime;
        return true;
    }
    if (activeTime)
        *activeTime = 0.0f;
    return false;
}

// Going up, Yellow (1) leads to 2; going down, to 0. A result of -1 or the table size tells
// NextSignal to turn round.
int TrafficLight::CalculateNextLightIndex() const
{
    return static_cast<int>(currentTrafficLight) + (redPhase ? 1 : -1);
}

void TrafficLight::NextSignal()
{
    const int next = CalculateNextLightIndex();
    if (next >= 0 && next < static_cast<int>(LightAndObjects.size())) {
        ActivateLight(static_cast<TrafficLightColor>(next));
        return;
    }
    redPhase = !redPhase;
    lastSignalChangeTime = engine::Time::Now();
}

void TrafficLight::Declare(engine::Declaration<TrafficLight>& d)
{
    d.Field("RedFirst", &TrafficLight::RedFirst).Field("LightAndObjects", &TrafficLight::LightAndObjects);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficLight);
