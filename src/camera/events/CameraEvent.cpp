/*
 * Turns the entry of a marked collider into one camera action and, on exit or timeout, into its
 * undo. Enter and Exit both switch on Type, so each kind of action has a matching pair of
 * branches. The entry saves what the undo needs in the oldParam slots, whose meaning depends on
 * Type, and the undo reads them back. Numeric and vector changes pass through Write, which sets
 * them at once or queues a tween. Update must run every frame to move the tweens and count down
 * the timeout, while cameraTrigger marks the zone as busy.
 */
#include "src/camera/events/CameraEvent.h"

#include "src/camera/CameraManager.h"
#include "src/camera/config/Config.h"
#include "src/camera/effects/CameraEffect.h"
#include "src/camera/effects/EffectManager.h"
#include "src/camera/events/CameraTrigger.h"
#include "src/camera/modes/CameraMode.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

#include <stdexcept>

namespace Game::Character::Events {

using Config::ConfigValue;
using engine::Vector2;
using engine::Vector3;

namespace {

// The configuration of the camera manager's current mode, or none.
Config::Config* CurrentConfiguration()
{
    CameraManager* manager = CameraManager::Instance();
    Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    return mode ? mode->Configuration() : nullptr;
}

// Gives null when the slot holds another type, so callers test and read in one step.
template <typename T>
const T* Held(const CameraEvent::OldValue& value)
{
    return std::get_if<T>(&value);
}

// An empty string counts as nothing saved, just like an empty slot.
bool HeldText(const CameraEvent::OldValue& value)
{
    const std::string* text = Held<std::string>(value);
    return text && !text->empty();
}

} // namespace

void CameraEvent::OnTriggerEnter(engine::Collider& other)
{
    if (other.gameObject().GetComponent<CameraTrigger>()) {
        // A second marked collider leaves here, so it neither repeats the action nor restarts the
        // timeout of the first.
        if (cameraTrigger)
            return;
        cameraTrigger = &other;
        Enter();
    }
    if (RestoreOnTimeout)
        restorationTimeout = RestoreTimeout;
}

void CameraEvent::Enter()
{
    switch (Type) {
    case EventType::Effect: {
        CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance();
        // Play refuses, with a log line, an effect that cannot run as set up (a spring without mass).
        if (CameraEffects::CameraEffect* effect = effects ? effects->Create(CameraEffect) : nullptr)
            effect->Play();
        break;
    }
    case EventType::ConfigParam:
        if (Config::Config* config = CurrentConfiguration())
            ChangeConfigParam(*config);
        break;
    case EventType::ConfigMode:
        if (Config::Config* config = CurrentConfiguration())
            ChangeConfigMode(*config);
        break;
    case EventType::LookAt:
        RecordCameraMode();
        break;
    case EventType::CustomMessage:
        Send(StringParam0);
        break;
    }
}

// Saves the mode in oldParam2, the key in oldParam0 and the previous value in oldParam1, then
// writes the new value. The mode is saved by name because the undo must write to the mode that was
// changed, even if another is current by then.
void CameraEvent::ChangeConfigParam(Config::Config& config)
{
    const std::string mode = config.GetCurrentMode();
    oldParam2 = mode;
    changedConfig = &config;
    // Without a key nothing is read or written, and oldParam0 gets no text, which
    // RestoreConfigParam checks for.
    if (StringParam0.empty())
        return;
    const std::string& key = StringParam0;
    oldParam0 = key;
    // In each case the old value is read before the write, since afterwards it could not be
    // recovered.
    switch (ConfigParamValueType) {
    case ConfigValue::Bool:
        oldParam1 = config.GetBool(mode, key);
        config.SetBool(mode, key, ConfigParamBool);
        break;
    case ConfigValue::Range:
        oldParam1 = config.GetFloat(mode, key);
        Write(config, mode, key, oldParam1, ConfigParamFloat);
        break;
    case ConfigValue::Vector2:
        oldParam1 = config.GetVector2(mode, key);
        Write(config, mode, key, oldParam1, ConfigParamVector2);
        break;
    case ConfigValue::Vector3:
        oldParam1 = config.GetVector3(mode, key);
        Write(config, mode, key, oldParam1, ConfigParamVector3);
        break;
    case ConfigValue::String:
        // A missing text is saved as an empty string, so the undo writes an empty string in its
        // place.
        oldParam1 = config.GetString(mode, key).value_or(std::string());
        config.SetString(mode, key, StringParam1);
        break;
    case ConfigValue::Selection:
        oldParam1 = config.GetSelection(mode, key).value_or(std::string());
        config.SetSelection(mode, key, StringParam1);
        break;
    }
}

void CameraEvent::RestoreConfigParam()
{
    Config::Config* config = changedConfig.Get();
    // The undo needs the configuration, the key, the mode and a saved value; if one is missing it
    // does nothing.
    if (!config || !HeldText(oldParam0) || !HeldText(oldParam2) || std::holds_alternative<std::monostate>(oldParam1))
        return;
    const std::string& key = std::get<std::string>(oldParam0);
    const std::string& mode = std::get<std::string>(oldParam2);
    // ConfigParamValueType must still be what it was on entry, because it decides which type is
    // expected in oldParam1.
    switch (ConfigParamValueType) {
    case ConfigValue::Bool:
        if (const bool* old = Held<bool>(oldParam1))
            config->SetBool(mode, key, *old);
        break;
    case ConfigValue::Range:
        // The blend back starts from the value in force now, not from the entry's goal: if 60 was
        // being blended to 40 and stands at 50, it runs from 50 to 60.
        Write(*config, mode, key, config->GetFloat(mode, key), oldParam1);
        break;
    case ConfigValue::Vector2:
        Write(*config, mode, key, config->GetVector2(mode, key), oldParam1);
        break;
    case ConfigValue::Vector3:
        Write(*config, mode, key, config->GetVector3(mode, key), oldParam1);
        break;
    case ConfigValue::String:
        if (const std::string* old = Held<std::string>(oldParam1))
            config->SetString(mode, key, *old);
        break;
    case ConfigValue::Selection:
        if (const std::string* old = Held<std::string>(oldParam1))
            config->SetSelection(mode, key, *old);
        break;
    }
}

// The type held by `to` picks the setter or tween; a bool, a text or an empty slot writes nothing.
// When smoothing, `from` must hold the same type, as std::get throws otherwise; when setting at
// once, `from` is not read.
void CameraEvent::Write(Config::Config& config, const std::string& mode, const std::string& key, const OldValue& from,
                        const OldValue& to)
{
    if (const float* goal = Held<float>(to)) {
        if (SmoothFloatParams)
            Append(std::make_unique<FloatTween>(config, mode, key, SmoothTimeout, std::get<float>(from), *goal));
        else
            config.SetFloat(mode, key, *goal);
    } else if (const Vector2* goal2 = Held<Vector2>(to)) {
        if (SmoothFloatParams)
            Append(std::make_unique<Vector2Tween>(config, mode, key, SmoothTimeout, std::get<Vector2>(from), *goal2));
        else
            config.SetVector2(mode, key, *goal2);
    } else if (const Vector3* goal3 = Held<Vector3>(to)) {
        if (SmoothFloatParams)
            Append(std::make_unique<Vector3Tween>(config, mode, key, SmoothTimeout, std::get<Vector3>(from), *goal3));
        else
            config.SetVector3(mode, key, *goal3);
    }
}

void CameraEvent::ChangeConfigMode(Config::Config& config)
{
    if (StringParam0.empty())
        return;
    // For this kind of event oldParam0 holds a mode name, not a key.
    oldParam0 = config.GetCurrentMode();
    changedConfig = &config;
    // The result of SetCameraMode is kept because RestoreConfigMode goes back only when
    // paramChanged is true.
    if (config.GetCurrentMode() != StringParam0)
        paramChanged = config.SetCameraMode(StringParam0);
}

void CameraEvent::RestoreConfigMode()
{
    Config::Config* config = changedConfig.Get();
    if (!paramChanged || !config || !HeldText(oldParam0))
        return;
    const std::string& old = std::get<std::string>(oldParam0);
    // If something else has already brought the old mode back, it is not set a second time.
    if (old != config->GetCurrentMode())
        config->SetCameraMode(old);
}

// Changes nothing on the camera; it only saves the type of the current mode, for
// RestoreCameraModeConfiguration.
void CameraEvent::RecordCameraMode()
{
    // A side that is switched off counts as ready, one that is switched on needs its object.
    // LookAtFrom without LookAtFromObject therefore records nothing, and neither do two
    // switched-off sides.
    const bool fromReady = !LookAtFrom || LookAtFromObject;
    const bool toReady = !LookAtTo || LookAtToObject;
    CameraManager* manager = CameraManager::Instance();
    Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    if (fromReady && toReady && (LookAtFrom || LookAtTo) && mode)
        oldParam0 = mode->Type();
}

// Does not switch the mode back: it gives the recorded mode type a default configuration by name.
// Without a recorded type the slot holds no Modes::Type and the call ends early.
void CameraEvent::RestoreCameraModeConfiguration() const
{
    const Modes::Type* type = Held<Modes::Type>(oldParam0);
    CameraManager* manager = CameraManager::Instance();
    if (!type || !RestoreConfiguration || RestoreConfigurationName.empty() || !manager)
        return;
    // The exception is turned into a warning here so that it does not escape through Exit into the
    // trigger callback or Update.
    try {
        manager->SetDefaultConfiguration(*type, RestoreConfigurationName);
    } catch (const std::out_of_range&) {
        engine::Log::Warning("Camera zone \"{}\": no {} camera mode to give the configuration \"{}\"",
                             gameObject().Name(), Modes::TypeName(*type), RestoreConfigurationName);
    }
}

void CameraEvent::Send(const std::string& message) const
{
    if (!CustomObject || message.empty())
        return;
    // Only what the game's components declare as operations can be called by a name from scene data.
    for (const auto& component : CustomObject->Components())
        if (component->Type().FindOperation(message)) {
            // One component with the operation is enough; returning after the first match keeps
            // the message from being sent once per matching component.
            CustomObject->SendMessage(message);
            return;
        }
    engine::Log::Error("Camera zone \"{}\": \"{}\" has no operation \"{}\"; the message is refused",
                       gameObject().Name(), CustomObject->Name(), message);
}

void CameraEvent::Exit(bool onTimeout, engine::Collider* other)
{
    // A timeout needs only its own switch, while a real exit must also come from the collider that
    // holds the zone, so others passing through undo nothing.
    const bool restore = onTimeout ? RestoreOnTimeout : RestoreOnExit && other && other == cameraTrigger.Get();
    // With no undo configured the zone must be freed before the return below, or it would stay
    // busy and ignore later entries. With only RestoreOnTimeout set, leaving keeps it busy until
    // the time runs out.
    if (!RestoreOnExit && !RestoreOnTimeout)
        cameraTrigger = nullptr;
    if (!restore)
        return;
    cameraTrigger = nullptr;
    switch (Type) {
    // The entry keeps no handle to the effect it played, so there is nothing to take back.
    case EventType::Effect:
        break;
    case EventType::ConfigParam:
        RestoreConfigParam();
        break;
    case EventType::ConfigMode:
        RestoreConfigMode();
        break;
    case EventType::LookAt:
        RestoreCameraModeConfiguration();
        break;
    // StringParam0 is the message for entering, StringParam1 the one for the undo.
    case EventType::CustomMessage:
        Send(StringParam1);
        break;
    }
}

// The event owns its tweens; they run in the order they were added.
void CameraEvent::Append(std::unique_ptr<ITween> tween) { tweens.push_back(std::move(tween)); }

// Starts a blend from t0 to t1 over `time` without any trigger. It is bound to the configuration
// current at the call, and dropped if there is none.
void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time)
{
    if (Config::Config* config = CurrentConfiguration())
        Append(std::make_unique<FloatTween>(*config, mode, key, time, t0, t1));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const Vector2& t0, const Vector2& t1,
                              float time)
{
    if (Config::Config* config = CurrentConfiguration())
        Append(std::make_unique<Vector2Tween>(*config, mode, key, time, t0, t1));
}

void CameraEvent::SmoothParam(const std::string& mode, const std::string& key, const Vector3& t0, const Vector3& t1,
                              float time)
{
    if (Config::Config* config = CurrentConfiguration())
        Append(std::make_unique<Vector3Tween>(*config, mode, key, time, t0, t1));
}

void CameraEvent::Update()
{
    const float dt = engine::Time::DeltaTime();
    for (auto it = tweens.begin(); it != tweens.end(); ++it) {
        ITween& tween = **it;
        tween.timeout -= dt;
        // Progress is the share of time used up: with 0.25 left of 1, t is 0.75. Clamping holds t
        // at 1 once the timeout is negative, so the last step lands on the end of the blend before
        // the tween is removed.
        tween.Interpolate(1.0f - engine::Mathf::Clamp01(tween.timeout / tween.time));
        // Erasing invalidates the iterator, so the loop has to stop here. Of two tweens that run
        // out in the same frame, the second is removed one frame later.
        if (tween.timeout < 0.0f) {
            // Later tweens wait for the next frame.
            tweens.erase(it);
            break;
        }
    }
    // The timeout counts only while a collider holds the zone. Exit clears cameraTrigger on this
    // path, so the undo runs once per entry.
    if (cameraTrigger && RestoreOnTimeout) {
        restorationTimeout -= dt;
        if (restorationTimeout < 0.0f)
            Exit(true, cameraTrigger.Get());
    }
}

void CameraEvent::Declare(engine::Declaration<CameraEvent>& d)
{
    // Only the public settings are declared; the saved values, running tweens and remaining time
    // are run-time state and stay out.
    d.Field("Type", &CameraEvent::Type)
        .Field("CameraMode", &CameraEvent::CameraMode)
        .Field("StringParam0", &CameraEvent::StringParam0)
        .Field("StringParam1", &CameraEvent::StringParam1)
        .Field("ConfigParamValueType", &CameraEvent::ConfigParamValueType)
        .Field("ConfigParamBool", &CameraEvent::ConfigParamBool)
        .Field("ConfigParamString", &CameraEvent::ConfigParamString)
        .Field("ConfigParamFloat", &CameraEvent::ConfigParamFloat)
        .Field("ConfigParamVector2", &CameraEvent::ConfigParamVector2)
        .Field("ConfigParamVector3", &CameraEvent::ConfigParamVector3)
        .Field("CameraEffect", &CameraEvent::CameraEffect)
        .Field("CustomObject", &CameraEvent::CustomObject)
        .Field("RestoreOnExit", &CameraEvent::RestoreOnExit)
        .Field("SmoothFloatParams", &CameraEvent::SmoothFloatParams)
        .Field("SmoothTimeout", &CameraEvent::SmoothTimeout)
        .Field("LookAtFrom", &CameraEvent::LookAtFrom)
        .Field("LookAtTo", &CameraEvent::LookAtTo)
        .Field("LookAtFromObject", &CameraEvent::LookAtFromObject)
        .Field("LookAtToObject", &CameraEvent::LookAtToObject)
        .Field("RestoreOnTimeout", &CameraEvent::RestoreOnTimeout)
        .Field("RestoreTimeout", &CameraEvent::RestoreTimeout)
        .Field("RestoreConfiguration", &CameraEvent::RestoreConfiguration)
        .Field("RestoreConfigurationName", &CameraEvent::RestoreConfigurationName);
}

} // namespace Game::Character::Events

ENGINE_REGISTER_TYPE(Game::Character::Events::CameraEvent);
// The marker class has no behaviour of its own, so it is registered beside the event that looks
// for it.
ENGINE_REGISTER_TYPE(Game::Character::Events::CameraTrigger);
