#pragma once

#include "src/camera/config/ConfigTable.h"
#include "src/camera/config/DiscreteParam.h"
#include "src/camera/config/RangeParam.h"
#include "src/camera/config/SelectionParam.h"
#include "src/camera/config/VectorParam.h"

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Character::Config {

// The tuning of one camera mode: named parameter sets (configuration modes such as "Default", "Aim",
// "Sprint"), exactly one of them current. Switching modes blends the numbers from the values in force to
// the new mode's over its transition time; flags, texts and choices switch at once. Camera modes read the
// blended working copy. Subclasses only supply the built-in table; a JSON file per class overlays it.
//
// The blend step is both this component's own per-frame step and a call from the current camera mode's
// per-frame step, so a driven configuration blends in half its transition time.
class Config : public engine::Component {
public:
    using OnTransitMode = std::function<void(const std::string& mode, float t)>;
    using OnTransitionStart = std::function<void(const std::string& oldMode, const std::string& newMode)>;

    static constexpr float DefaultTransitionTime = 0.25f;
    static constexpr const char* DefaultMode = "Default";
    static constexpr const char* ResourceDirRel = "Config/";

    // Mode name → key → parameter.
    OrderedMap<ParamMap> Params;
    // Mode name → transition time in seconds.
    OrderedMap<float> Transitions;
    // The text resource "Config/" + class name, kept once found.
    std::optional<std::string> ResourceAsset;
    OnTransitMode TransitCallback;
    OnTransitionStart TransitionStartCallback;
    // Reset to 0 when a mode is deleted.
    std::int32_t ModeIndex = 0;
    // Where the live tuning window opens.
    static constexpr engine::Vector2 DefaultWindowPos{10.0f, 10.0f};
    static constexpr engine::Vector2 DefaultWindowSize{400.0f, 800.0f};
    engine::Vector2 WindowPos = DefaultWindowPos;
    engine::Vector2 WindowSize = DefaultWindowSize;
    // The live tuning window's scroll offset and whether it shows the transition times.
    engine::Vector2 scrolling;
    bool showTransitions = false;

    // Loads at creation.
    void Awake() override;
    // Advances the blend towards the current mode's stored values; keeps following them after it ends.
    void Update() override;

    // Makes "Default" current, with the working copy and the blend start both copies of it (no blend).
    // Subclasses build their tables and overlay the file first (LoadTables).
    virtual void LoadDefault();

    // False when `mode` is unknown or already current; then nothing changes.
    bool SetCameraMode(const std::string& mode);
    const std::string& GetCurrentMode() const { return currentMode; }
    // The blend position in [0, 1] for mode `key`; 1 for a mode without a positive transition time.
    float GetTransitionTime(std::string_view key) const;
    // Copies src into dst in place, adding clones of keys dst lacks; keys only in dst stay.
    static void CopyParams(const ParamMap& src, ParamMap& dst);
    // A new mode equal to "Default", 0.25 s transition. An existing name is a ConfigError.
    void AddMode(const std::string& name);
    // Removes a mode and its transition. "Default" cannot go (ConfigError); deleting the current mode
    // switches to "Default".
    void DeleteMode(const std::string& name);
    void EnableLiveGUI(bool status) { enableLiveGUI = status; }
    bool LiveGUIEnabled() const { return enableLiveGUI; }
    // The live tuning window's content (inside a debug-UI window): a widget per stored parameter of each
    // mode, by kind, then the transition times. An edit goes into the stored value of its mode (the current
    // mode's working copy follows at the next step) and ends that mode's rows for this frame. Nothing is
    // saved; Serialize keeps the values.
    void GUIWindow(int id);

    // Blended values. A missing key or another kind is a ConfigError.
    float GetFloat(std::string_view key) const;
    engine::Vector2 GetVector2(std::string_view key) const;
    engine::Vector3 GetVector3(std::string_view key) const;
    // The current mode's stored value, not blended. A missing key is a ConfigError.
    engine::Vector3 GetVector3Direct(std::string_view key) const;
    // Whether the working copy holds `key`, of any kind.
    bool IsFloat(std::string_view key) const { return currParams.Contains(key); }
    bool IsVector3(std::string_view key) const { return currParams.Contains(key); }
    // Whether the current mode holds `key`, of any kind.
    bool IsBool(std::string_view key) const;

    // Stored values of a mode (the current one when none is given). A missing mode or key gives the neutral
    // result (−1, the zero vector, false, no text); another kind is a ConfigError.
    float GetFloat(std::string_view mode, std::string_view key) const;
    float GetFloatMin(std::string_view mode, std::string_view key) const;
    float GetFloatMax(std::string_view mode, std::string_view key) const;
    float GetFloatMin(std::string_view key) const { return GetFloatMin(currentMode, key); }
    float GetFloatMax(std::string_view key) const { return GetFloatMax(currentMode, key); }
    engine::Vector3 GetVector3(std::string_view mode, std::string_view key) const;
    engine::Vector2 GetVector2(std::string_view mode, std::string_view key) const;
    bool GetBool(std::string_view mode, std::string_view key) const;
    bool GetBool(std::string_view key) const { return GetBool(currentMode, key); }
    std::optional<std::string> GetString(std::string_view mode, std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const { return GetString(currentMode, key); }
    // The current mode's stored text in place, none when missing: for readers that must not copy it.
    const std::string* FindString(std::string_view key) const;
    // The option text at the stored index; an index outside the options is a ConfigError.
    std::optional<std::string> GetSelection(std::string_view mode, std::string_view key) const;
    std::optional<std::string> GetSelection(std::string_view key) const { return GetSelection(currentMode, key); }

    // Stored values of one mode; a missing mode or key is ignored, another kind is a ConfigError. The
    // current mode's working copy follows at the next per-frame step.
    void SetFloat(const std::string& mode, const std::string& key, float value);
    void SetBool(const std::string& mode, const std::string& key, bool value);
    void SetVector2(const std::string& mode, const std::string& key, const engine::Vector2& value);
    void SetVector3(const std::string& mode, const std::string& key, const engine::Vector3& value);
    void SetString(const std::string& mode, const std::string& key, const std::string& value);
    // The index is stored unchecked.
    void SetSelection(const std::string& mode, const std::string& key, std::int32_t index);
    // The first option equal to `text`; no change when none is.
    void SetSelection(const std::string& mode, const std::string& key, const std::string& text);

    // The configuration file: data directory + "/Prefabs/Managers/GameCamera/Resources/Config/" + class name
    // + ".json", a development layout; otherwise the text resource "Config/" + class name.
    static std::string ResourceDir();
    std::string DefaultConfigPath() const;
    std::string ResourceName() const;
    const std::string& ClassName() const;
    // Overlays the file (or the resource when the file is absent or empty) on Params and Transitions.
    // Malformed entries and modes are rejected with a log line; the built-in values stay.
    void Deserialize(const std::string& file);
    // Writes Params and Transitions in the file form; false when the file could not be written.
    bool Serialize(const std::string& file) const;
    void RefreshResourceAsset();

protected:
    Config() = default;

    // The subclasses' LoadDefault: the built-in table with 0.25 s per mode, the file over it, then
    // Config::LoadDefault.
    void LoadTables(const ConfigTable& table);

private:
    // `param` as kind P; null stays null, another kind is a ConfigError.
    template <typename P>
    P* As(Param* param, std::string_view key) const;
    // A stored parameter of a mode; null when the mode or the key is missing.
    template <typename P>
    P* Stored(std::string_view mode, std::string_view key) const;
    // A parameter of the working copy; a missing key is a ConfigError.
    template <typename P>
    const P& Blended(std::string_view key) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    bool FilterIsStale() const;

    std::string currentMode;
    // Seconds since the last switch.
    float transitionTime = 0.0f;
    // The blended values the camera modes read.
    ParamMap currParams;
    // The values in force when the last switch started.
    ParamMap oldParams;
    bool enableLiveGUI = false;
    // "All", then the mode names: the tuning window's mode filter, made again when the modes change.
    std::vector<std::string> modeFilter;
};

} // namespace Game::Character::Config
