#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace bench {

// The loaded city's ground, blocks, buildings, parks, river and street props laid out again beside it and beyond
// it, so the city covers four times its area, from -500 to 1500 m on both axes.
inline void QuadrupleCity()
{
    static const char* const content[] = {"Roads", "Blocks", "Buildings", "Parks", "River", "StreetProps"};
    std::vector<engine::GameObject*> originals;
    for (const char* name : content)
        if (engine::GameObject* original = engine::GameObject::Find(name))
            originals.push_back(original);
    for (const engine::Vector3 offset :
         {engine::Vector3(1000, 0, 0), engine::Vector3(0, 0, 1000), engine::Vector3(1000, 0, 1000)})
        for (engine::GameObject* original : originals)
            engine::GameObject::Instantiate(*original, original->transform().Position() + offset,
                                            original->transform().Rotation());
}

} // namespace bench
