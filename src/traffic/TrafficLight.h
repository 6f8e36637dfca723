#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace Game::Traffic {

// A colour's value is its place in a light's table.
ENGINE_ENUM_OF(TrafficLightColor, int, None = -1, Red = 0, Yellow = 1, Green = 2);

// One entry of a light's table: the colour, how long it shows and the objects that are on while it does.
struct LightObjects {
    Traffic::TrafficLightColor TrafficLight = Traffic::TrafficLightColor::None;
    float ActiveTime = 0.0f; // seconds
    std::vector<engine::Ref<engine::GameObject>> Objects;

    static void DeclareFields(engine::RecordFields<LightObjects>& f);
};

// A junction's light: it walks its table up and back down on a timetable taken from the game clock, each end
// colour shown for half its time each way, and switches each colour's objects on and off: the lamps and, for the
// stopping colours, the invisible boxes on "TrafficPseudoObstacles" across the lanes that traffic cars stop for.
// Lights with the same table and `RedFirst` are in step, with the opposite `RedFirst` in opposite phase. The
// stash list shows and hides it with its sector; shown again, it joins the timetable where the clock stands.
class TrafficLight : public engine::Component {
public:
    static constexpr const char* TrafficObstaclesLayerName = "TrafficPseudoObstacles";
    static inline bool IsDebug = false;

    bool RedFirst = false;
    std::vector<LightObjects> LightAndObjects; // entry i has colour value i: Red, Yellow, Green

    // Switches from the current colour's objects to those of `trafficLightType`, which then show for its time.
    void ActivateLight(TrafficLightColor trafficLightType);
    // Switches the objects of the colour's entry; false (and a time of 0) when the table has no such entry.
    bool SetLightObjectsStatus(TrafficLightColor trafficLightType, bool activate, float* activeTime = nullptr);
    // The next step of the walk: within the table its colour, past either end the walk turns and the end colour
    // stays for its time once more.
    void NextSignal();
    int CalculateNextLightIndex() const;
    // The colour at `phaseTime` into a cycle, an even or odd one since the clock started, with the rest of its
    // window and which way the walk then goes.
    TrafficLightColor CalculateCurrentColor(float phaseTime, bool evenCycle, float& signalLength, bool& localRedPhase) const;

    TrafficLightColor CurrentColor() const { return currentTrafficLight; }
    float CycleTime() const { return cycleTime; }
    // False for a table it cannot run (empty, a negative time, no time at all): it stays dark.
    bool Working() const { return working; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<TrafficLight>& d);

private:
    bool CheckTable() const;

    float lastSignalChangeTime = 0.0f;
    TrafficLightColor currentTrafficLight = TrafficLightColor::None;
    float currentSignalLength = 0.0f;
    bool redPhase = false;
    float cycleTime = 0.0f;
    bool working = false;
};

} // namespace Game::Traffic
