#pragma once

#include "src/core/serialization/TypeHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Game::Serialization {

template <typename T>
class TypeDescriptor;

// A class or structure written member by member under the members' own names, its own members first and then
// those of its bases.
class RecordHandlerBase : public TypeHandler {
public:
    struct Member {
        std::string name;
        std::function<Value(const void* record, WriteContext& context)> write;
        std::function<void(void* record, const Value& json, ReadContext& context)> read;
    };
    struct Base {
        const RecordHandlerBase* type;
        void* (*toBase)(void* record);
    };

    Value Write(const void* object, WriteContext& context) const override;
    void Read(void* object, const Value& json, ReadContext& context) const override;
    bool DerivesFrom(const TypeHandler& base) const override;
    void* Upcast(void* object, const TypeHandler& base) const override;
    bool IsShareable() const override { return true; }

protected:
    RecordHandlerBase();
    // Appends the members of the bases, once the description is complete.
    void InheritMembers();

private:
    template <typename T>
    friend class TypeDescriptor;

    std::vector<Member> members;
    std::vector<Base> bases;
};

template <typename T>
class RecordHandler final : public RecordHandlerBase {
public:
    RecordHandler();

    std::shared_ptr<void> Create() const override
    {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return std::make_shared<T>();
        } else {
            return nullptr;
        }
    }
};

} // namespace Game::Serialization
