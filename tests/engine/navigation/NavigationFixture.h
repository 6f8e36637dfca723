#pragma once

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationWorld.h"

#include <string>

// A small course over the game's own settings, built from the city's templates where it has them: a floor,
// a high wall, the park's platform with its ramp, a pen of low fences, a kerb and a pool with a water volume.
//
//        z
//        ^   pool (-20, 20)     platform (10, 18), ramp foot at z 0
//        |
//        |   wall x = -15, z -25..-5     kerb (20, -20)    pen (20, 0) of fences
//        +------------------------------------------------> x
class NavigationTest : public PhysicsTest {
protected:
    engine::GameObject& Place(const std::string& templatePath, const engine::Vector3& at, float yaw = 0.0f)
    {
        return *engine::GameObject::Instantiate(*engine::Resources::LoadPrototype(templatePath), at,
                                                engine::Quaternion::Euler(0, yaw, 0));
    }

    void BuildCourse()
    {
        SceneryBox("Floor", {0, -0.5f, 0}, {60, 1, 60}, "Terrain");
        for (float z : {-23.0f, -19.0f, -15.0f, -11.0f, -7.0f})
            Place("Prefabs/City/WallHigh", {-15, 0, z}, 90);
        Place("Prefabs/City/Platform", {10, 0, 18});
        // A square pen of fences round (20, 0): no gap.
        for (float along : {-4.0f, 0.0f, 4.0f}) {
            Place("Prefabs/City/FenceLow", {20 + along, 0, -6});
            Place("Prefabs/City/FenceLow", {20 + along, 0, 6});
            Place("Prefabs/City/FenceLow", {14, 0, along}, 90);
            Place("Prefabs/City/FenceLow", {26, 0, along}, 90);
        }
        SceneryBox("Kerb", {20, 0.075f, -20}, {10, 0.15f, 10}, "Terrain");
        Trigger("Pool", {-20, -0.5f, 20}, {8, 2, 8}, "Water");
    }

    engine::NavigationAgent& Agent(const engine::Vector3& at)
    {
        engine::GameObject* o = engine::GameObject::Create("Agent");
        o->transform().SetPosition(at);
        return *o->AddComponent<engine::NavigationAgent>();
    }

    static float Length(const engine::NavigationPath& path)
    {
        float length = 0.0f;
        const auto corners = path.Corners();
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += engine::Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }

};
