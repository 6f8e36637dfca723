#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <unordered_map>

namespace engine {

// The animation state of an object, for now only its parameters: named bools, floats, integers and triggers
// that code sets and the object's controller reads. Parameters are addressed by name or by the hash of the
// name (StringToHash), which callers compute once. A parameter exists from its first write; reading one that
// was never written gives false or 0.
//
// `controller` names the controller that plays the object's animations; an animator without one only keeps its
// parameters, and code that drives panels treats it as absent (HasController).
class Animator final : public Component {
public:
    static void Declare(Declaration<Animator>& d);

    static int StringToHash(const std::string& name);

    bool HasController() const { return !controller.empty(); }
    const std::string& Controller() const { return controller; }
    void SetController(std::string value) { controller = std::move(value); }
    // Awake has run on an active object and a controller is set.
    bool IsInitialized() const;

    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }

    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }

    // A trigger stays set until reset (a controller resets it when a transition consumes it).
    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(const std::string& name) const { return IsTriggerSet(StringToHash(name)); }

    void Awake() override { awake = true; }

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        Kind kind = Kind::Bool;
        float number = 0.0f; // floats; bools and triggers as 0/1
        int integer = 0;
    };

    const Parameter* Find(int id, Kind kind) const;

    std::string controller;
    std::unordered_map<int, Parameter> parameters;
    bool awake = false;
};

} // namespace engine
