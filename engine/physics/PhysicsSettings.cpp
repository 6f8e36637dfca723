/*
 * Reads the physics settings from a data file, starting from a default-constructed PhysicsSettings
 * and replacing a value only once its field has passed the checks. A missing file gives the
 * defaults silently, while one that fails to load or isn't an object is logged first. After that
 * the fields stand alone: a bad one is logged and keeps its default, and a bad list entry is
 * dropped without losing its neighbours. Layer names become layer numbers here, so the names must
 * already be known to Layers.
 */
#include "engine/physics/internal/PhysicsSettings.h"

#include "engine/core/Data.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace engine::detail {

namespace {

// No world of the game pulls harder than this; a larger figure is a typing slip, not a setting.
constexpr float MaxGravity = 1000.0f;

// All or nothing: one bad axis rejects the whole vector, so a half-read gravity is never returned.
std::optional<Vector3> ReadGravity(const DataNode& node)
{
    if (!node.IsArray() || node.Size() != 3)
        return std::nullopt;
    float axes[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const double value = node[i].AsDouble(NAN);
        // The negated comparison also turns away NaN, for which <= is false; -1000 passes and
        // 1000.5 doesn't.
        if (!node[i].IsNumber() || !(std::abs(value) <= MaxGravity))
            return std::nullopt;
        axes[i] = static_cast<float>(value);
    }
    return Vector3(axes[0], axes[1], axes[2]);
}

} // namespace

PhysicsSettings PhysicsSettings::Load(const std::string& path)
{
    PhysicsSettings settings;
    // Taking an error code selects the overload of exists that reports failure without throwing; a
    // failed lookup then counts as no file.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        return settings;
    std::string error;
    const std::optional<DataDocument> document = DataDocument::Load(path, &error);
    if (!document || !document->Root().IsObject()) {
        Log::Error("{}: {}; the built-in physics settings are used", path,
                   document ? "not an object of settings, but " + document->Root().Shown() : error);
        return settings;
    }
    const DataNode root = document->Root();
    const auto wrong = [&](const char* field, const std::string& expected, const DataNode& found) {
        Log::Error("{}: field {}: expected {}, found {}; the default is kept", path, field, expected, found.Shown());
    };
    // Has is asked separately so that an absent field stays silent and only a present one can be
    // reported.
    if (const DataNode gravity = root["gravity"]; root.Has("gravity")) {
        if (const std::optional<Vector3> read = ReadGravity(gravity))
            settings.gravity = *read;
        else
            wrong("gravity", "[x, y, z], numbers within " + std::to_string(static_cast<int>(MaxGravity)), gravity);
    }
    if (const DataNode hit = root["queriesHitTriggers"]; root.Has("queriesHitTriggers")) {
        if (hit.IsBool())
            settings.queriesHitTriggers = hit.AsBool();
        else
            wrong("queriesHitTriggers", "true or false", hit);
    }
    const DataNode pairs = root["ignoredLayerPairs"];
    if (root.Has("ignoredLayerPairs") && !pairs.IsArray())
        wrong("ignoredLayerPairs", "a list of layer name pairs", pairs);
    for (std::size_t i = 0; i < pairs.Size(); ++i) {
        const DataNode pair = pairs[i];
        const std::string field = "ignoredLayerPairs[" + std::to_string(i) + "]";
        // The index is spelled std::size_t{0} because a bare 0 is also a null pointer constant and
        // could match the overload taking a field name.
        if (!pair.IsArray() || pair.Size() != 2 || !pair[std::size_t{0}].IsString() || !pair[std::size_t{1}].IsString()) {
            wrong(field.c_str(), "two layer names", pair);
            continue;
        }
        const int a = Layers::NameToLayer(pair[std::size_t{0}].AsString());
        const int b = Layers::NameToLayer(pair[std::size_t{1}].AsString());
        if (a < 0 || b < 0) {
            Log::Error("{}: field {}: unknown layer in {}; the pair is left out", path, field, pair.Shown());
            continue;
        }
        settings.ignoredLayerPairs.emplace_back(a, b);
    }
    const DataNode apart = root["layersKeptApart"];
    if (root.Has("layersKeptApart") && !apart.IsArray())
        wrong("layersKeptApart", "a list of layer names", apart);
    for (std::size_t i = 0; i < apart.Size(); ++i) {
        const int layer = apart[i].IsString() ? Layers::NameToLayer(apart[i].AsString()) : -1;
        if (layer < 0) {
            Log::Error("{}: field layersKeptApart[{}]: {} is not a layer name; it is left out", path, i, apart[i].Shown());
            continue;
        }
        // One bit per layer: layer 3 sets 8, and naming it twice changes nothing.
        settings.layersApart |= 1u << layer;
    }
    return settings;
}

} // namespace engine::detail
