#pragma once

#include "src/camera/config/Param.h"
#include "src/camera/effects/Type.h"
#include "src/camera/events/CameraTween.h"
#include "src/camera/modes/Type.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Game::Character::Events {

ENGINE_ENUM_OF(EventType, std::int32_t, Effect = 0, ConfigParam = 1, ConfigMode = 2, LookAt = 3, CustomMessage = 4);

// A trigger volume that does one thing to the camera when an object marked with CameraTrigger enters: plays
// an effect, changes one value of the current camera configuration (optionally blended), switches the
// configuration mode, records the camera mode, or sends a message to an object. When that object leaves, or a
// timeout runs out, it can undo it. While one marked object is inside, others are ignored.
class CameraEvent final : public engine::Component {
public:
    using OldValue = std::variant<std::monostate, bool, float, engine::Vector2, engine::Vector3, std::string, Modes::Type>;

    EventType Type = EventType::Effect;
    Modes::Type CameraMode = Modes::Type::ThirdPerson;
    std::string StringParam0;
    std::string StringParam1;
    Config::ConfigValue ConfigParamValueType = Config::ConfigValue::Range;
    bool ConfigParamBool = false;
    std::string ConfigParamString;
    float ConfigParamFloat = 0.0f;
    engine::Vector2 ConfigParamVector2;
    engine::Vector3 ConfigParamVector3;
    CameraEffects::Type CameraEffect = CameraEffects::Type::Explosion;
    engine::Ref<engine::GameObject> CustomObject;
    bool RestoreOnExit = false;
    bool SmoothFloatParams = false;
    float SmoothTimeout = 1.0f;
    bool LookAtFrom = false;
    bool LookAtTo = false;
    engine::Ref<engine::Transform> LookAtFromObject;
    engine::Ref<engine::Transform> LookAtToObject;
    bool RestoreOnTimeout = false;
    float RestoreTimeout = 1.0f;
    bool RestoreConfiguration = false;
    std::string RestoreConfigurationName;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override { Exit(false, &other); }
    // The undo of what the entry did, when the exit or the timeout calls for one.
    void Exit(bool onTimeout, engine::Collider* other);
    void SmoothParam(const std::string& mode, const std::string& key, float t0, float t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector2& t0,
                     const engine::Vector2& t1, float time);
    void SmoothParam(const std::string& mode, const std::string& key, const engine::Vector3& t0,
                     const engine::Vector3& t1, float time);
    void Update() override;

    bool Busy() const { return static_cast<bool>(cameraTrigger); }
    bool ParamChanged() const { return paramChanged; }
    std::size_t RunningTweens() const { return tweens.size(); }
    const OldValue& OldParam0() const { return oldParam0; }

    static void Declare(engine::Declaration<CameraEvent>& d);

private:
    void Enter();
    void ChangeConfigParam(Config::Config& config);
    void RestoreConfigParam();
    void ChangeConfigMode(Config::Config& config);
    void RestoreConfigMode();
    void RecordCameraMode();
    void RestoreCameraModeConfiguration() const;
    void Send(const std::string& message) const;
    // A blend of the kind of `from` from it to `to` in (mode, key) of `config`, or the value set at once.
    void Write(Config::Config& config, const std::string& mode, const std::string& key, const OldValue& from,
               const OldValue& to);
    void Append(std::unique_ptr<ITween> tween);

    engine::Ref<engine::Collider> cameraTrigger;
    OldValue oldParam0;
    OldValue oldParam1;
    OldValue oldParam2;
    // The configuration the entry changed: the undo goes back to it, whatever mode is current by then.
    engine::Ref<Config::Config> changedConfig;
    float restorationTimeout = 0.0f;
    bool paramChanged = false;
    std::vector<std::unique_ptr<ITween>> tweens;
};

} // namespace Game::Character::Events
