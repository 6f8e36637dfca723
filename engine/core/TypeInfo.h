#pragma once

#include "engine/core/Fields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Object;

// The lifecycle steps a component may run every frame.
enum class Phase { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
constexpr int PhaseCount = 3;

// One field set in data (templates, scenes, configuration assets): how to read it and how to copy it.
struct FieldInfo {
    std::string name;
    std::function<void(Object&, const DataNode&, FieldReader&)> read;
    std::function<void(Object&, const Object&, const CloneMap&)> copy;
};

// An operation without arguments that data may call by name (delayed calls, messages, wired callbacks).
struct OperationInfo {
    std::string name;
    std::function<void(Object&)> call;
};

std::uint32_t NextTypeIndex();
// How many types have been described so far (the registered ones all are before main).
std::uint32_t DescribedTypeCount();

// What the engine knows of one object type: its names, how to make it, its fields and named operations.
struct TypeInfo {
    // Dense from 0 in the order the types were first described, so tables about types can be plain arrays.
    std::uint32_t index = NextTypeIndex();
    std::string fullName; // "Game.Managers.GameManager"
    std::string name;     // "GameManager"
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    bool isComponent = false;
    bool runsPhase[PhaseCount] = {false, false, false};
    // Whether the type defines OnEnable, Start and OnDisable: the runtime calls only the steps that do something.
    bool definesOnEnable = true;
    bool definesStart = true;
    bool definesOnDisable = true;
    // Bit i set: the type defines the i-th contact callback (OnTriggerEnter, Stay, Exit, OnCollisionEnter, Stay,
    // Exit); the physics calls a component only for the callbacks its type defines.
    std::uint8_t contactCallbacks = 0;
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // The declared type this one inherits from (Declaration::Inherit), or none.
    const TypeInfo* base = nullptr;

    const FieldInfo* FindField(const std::string& fieldName) const;
    // Whether this is `other` or declares it among its bases.
    bool IsA(const TypeInfo& other) const;
    // Reads {"field": value, ...} into `target`; a name this type does not declare is warned about, naming
    // `source`.
    void ReadFields(Object& target, const DataNode& values, FieldReader& reader, const std::string& source) const;
    const OperationInfo* FindOperation(const std::string& operationName) const;
};

// Full name of a C++ type with "." between namespaces, as data files and messages name it.
std::string DemangledTypeName(const std::type_info& type);

// Types that can be made by name from data register here (see ENGINE_REGISTER_TYPE).
class TypeRegistry {
public:
    static bool Register(const TypeInfo& type);
    // By full name, or by short name when only one registered type has it.
    static const TypeInfo* Find(const std::string& name);
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component or asset type so data files can name it. Place in the type's .cpp file.
#define ENGINE_REGISTER_TYPE(T) \
    static const bool ENGINE_CONCAT(engineTypeRegistered_, __LINE__) = ::engine::TypeRegistry::Register(::engine::TypeOf<T>())

} // namespace engine
