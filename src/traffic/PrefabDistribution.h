#pragma once

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace Game::Traffic {

// A weighted table of object templates: which pedestrians walk a district, which driver sits in a car.
class PrefabDistribution {
public:
    struct Chance {
        engine::Ref<engine::GameObject> Prefab;
        float Percent = 0.0f; // a weight; a percentage to two decimals once normalised

        static void DeclareFields(engine::RecordFields<Chance>& f);
    };

    std::vector<Chance> Chances;

    // Weights to percentages of their sum, to the nearest hundredth (halves to the even one), in place. A table
    // whose weights sum to 0 is left as it is: there is nothing to share out.
    PrefabDistribution& Normalize();
    // A template drawn by weight; null for an empty table or one whose weights sum to 0, so nothing is spawned.
    engine::GameObject* GetRandomPrefab() const;
    // One "percent% - name" line per chance.
    std::string GetStatusForLog() const;

    // The tables merged, one chance per template with the weights added, normalised.
    static PrefabDistribution AverageDistribution(const std::vector<const PrefabDistribution*>& distributions);
    // The tables mixed by the inverse of their distances, weights below 0.1 dropped to 0, normalised.
    static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance);

    static void DeclareFields(engine::RecordFields<PrefabDistribution>& f);

private:
    float Total() const;
    void Add(const Chance& chance);
};

} // namespace Game::Traffic
