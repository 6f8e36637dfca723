#pragma once

#include "engine/math/Color.h"

namespace engine {

class DataNode;

// The scene's render settings: linear distance fog. Set in code, or by the active scene's file:
// {"settings": {"fog": true, "fogColor": [r, g, b, a], "fogStartDistance": 0, "fogEndDistance": 300}}.
// The renderer resets them when it is made and reads a scene's file when that scene becomes active (a scene
// made in code keeps what code set).
class RenderSettings {
public:
    static bool Fog();
    static void SetFog(bool enabled);
    static const Color& FogColor();
    static void SetFogColor(const Color& color);
    // Distances from the camera where fog starts and where it covers everything.
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);

    // Fog off, grey, from 0 to 300.
    static void Reset();
    // Resets, then takes what the "settings" node of a scene file sets.
    static void ApplySceneSettings(const DataNode& settings);

    // How much fog covers a point at this distance: 0 none, 1 all (0 while fog is off).
    static float FogAmount(float distance);
};

} // namespace engine
