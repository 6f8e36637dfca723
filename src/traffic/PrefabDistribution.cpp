/*
 * Treats a list of prefabs with percentages as a weighted table: it draws from it, rescales it to
 * 100 and merges several tables into one. Both averaging methods end in Add, which joins entries
 * of the same prefab, followed by Normalize. The distance version first scales copies of its
 * tables and then hands them to the plain one.
 */
#include "src/traffic/PrefabDistribution.h"

#include "engine/math/Random.h"

#include <cmath>
#include <fmt/format.h>

namespace Game::Traffic {

void PrefabDistribution::Chance::DeclareFields(engine::RecordFields<Chance>& f)
{
    f.Field("Prefab", &Chance::Prefab).Field("Percent", &Chance::Percent);
}

void PrefabDistribution::DeclareFields(engine::RecordFields<PrefabDistribution>& f)
{
    f.Field("Chances", &PrefabDistribution::Chances);
}

float PrefabDistribution::Total() const
{
    float total = 0.0f;
    for (const Chance& chance : Chances)
        total += chance.Percent;
    return total;
}

PrefabDistribution& PrefabDistribution::Normalize()
{
    const double total = Total();
    if (total == 0.0)
        return *this;
    // Shares are rounded to two decimals: weights 1 and 2 become 33.33 and 66.67. Three equal
    // weights give 33.33 each, so the sum can miss 100 slightly.
    for (Chance& chance : Chances)
        chance.Percent = static_cast<float>(std::nearbyint(100.0 * chance.Percent / total * 100.0) / 100.0);
    return *this;
}

engine::GameObject* PrefabDistribution::GetRandomPrefab() const
{
    const float total = Total();
    if (Chances.empty() || total <= 0.0f)
        return nullptr;
    // Drawing over the real total means the table need not add up to 100. With 20 and 30, a draw
    // of 25 passes the first entry and lands in the second.
    const float r = engine::Random::Range(0.0f, total);
    float c = 0.0f;
    for (const Chance& chance : Chances) {
        if (r < c + chance.Percent)
            return chance.Prefab.Get();
        c += chance.Percent;
    }
    // Reached when the draw equals the total or rounding leaves it just past the last bound.
    return Chances.back().Prefab.Get();
}

std::string PrefabDistribution::GetStatusForLog() const
{
    std::string text;
    for (const Chance& chance : Chances)
        text += fmt::format("{}% - {}\n", chance.Percent, chance.Prefab ? chance.Prefab->Name() : std::string("none"));
    return text;
}

void PrefabDistribution::Add(const Chance& chance)
{
    for (Chance& own : Chances)
        if (own.Prefab.Get() == chance.Prefab.Get()) {
            own.Percent += chance.Percent;
            return;
        }
    Chances.push_back(chance);
}

PrefabDistribution PrefabDistribution::AverageDistribution(const std::vector<const PrefabDistribution*>& distributions)
{
    PrefabDistribution merged;
    // Raw percentages are summed, so a table with a larger total weighs more in the result.
    for (const PrefabDistribution* distribution : distributions)
        for (const Chance& chance : distribution->Chances)
            merged.Add(chance);
    merged.Normalize();
    return merged;
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance)
{
    float inverseSum = 0.0f;
    // Every distance must be above zero, since it is divided by.
    for (const auto& [distribution, distance] : distributionToDistance)
        inverseSum += 1.0f / distance;
    std::vector<PrefabDistribution> weighted;
    weighted.reserve(distributionToDistance.size());
    for (const auto& [distribution, distance] : distributionToDistance) {
        PrefabDistribution copy = *distribution;
        // Bringing each copy to 100 first lets distance alone set a table's weight, and the
        // caller's tables stay unchanged.
        copy.Normalize();
        for (Chance& chance : copy.Chances) {
            // Distances 1 and 3 give an inverse sum of 1.33, so the tables count for 75% and 25%.
            chance.Percent = (1.0f / distance) * chance.Percent / inverseSum;
            // Shares under 0.1 drop to 0, but their entries stay in the table.
            if (chance.Percent < 0.1f)
                chance.Percent = 0.0f;
        }
        weighted.push_back(std::move(copy));
    }
    std::vector<const PrefabDistribution*> tables;
    for (const PrefabDistribution& table : weighted)
        tables.push_back(&table);
    return AverageDistribution(tables); // normalised by the merge
}

} // namespace Game::Traffic
