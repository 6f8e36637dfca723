#pragma once

#include "src/core/serialization/RecordHandler.h"
#include "src/core/serialization/TypeNames.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Game::Serialization {

// Handed to a record type's description, its one list of what is saved:
//     struct Loadout {
//         int Weapon = 0;
//         std::vector<std::string> Slots;
//         static void Describe(TypeDescriptor<Loadout>& d)
//         {
//             d.Name("Game.Shop.Loadout").Member("Weapon", &Loadout::Weapon).Member("Slots", &Loadout::Slots);
//         }
//     };
// A free function Describe(TypeDescriptor<T>&) found by argument-dependent lookup serves types that cannot
// have a static member. Members are written in the order described, then those of the bases named by Base.
template <typename T>
class TypeDescriptor {
public:
    explicit TypeDescriptor(RecordHandlerBase& record) : record(record) {}

    // The full type name used as "$type"; a nested type is its container's name, "+" and its own name.
    TypeDescriptor& Name(std::string fullName, std::string library = std::string(TypeNames::GameLibrary))
    {
        record.Rename(std::move(fullName), std::move(library));
        return *this;
    }

    template <typename M>
    TypeDescriptor& Member(std::string name, M T::*field)
    {
        record.members.push_back(
            {std::move(name),
             [field](const void* object, WriteContext& context) {
                 const TypeHandler& type = HandlerOf<M>();
                 return type.WriteAs(&(static_cast<const T*>(object)->*field), type, context);
             },
             [field](void* object, const Value& json, ReadContext& context) {
                 HandlerOf<M>().ReadAs(&(static_cast<T*>(object)->*field), json, context);
             }});
        return *this;
    }

    // A value reached through accessors: getter(const T&) returning it, setter(T&, value) taking it.
    template <typename Getter, typename Setter>
    TypeDescriptor& Property(std::string name, Getter getter, Setter setter)
    {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        record.members.push_back(
            {std::move(name),
             [getter](const void* object, WriteContext& context) {
                 const M value = std::invoke(getter, *static_cast<const T*>(object));
                 const TypeHandler& type = HandlerOf<M>();
                 return type.WriteAs(&value, type, context);
             },
             [getter, setter](void* object, const Value& json, ReadContext& context) {
                 T& target = *static_cast<T*>(object);
                 M value = std::invoke(getter, std::as_const(target));
                 HandlerOf<M>().ReadAs(&value, json, context);
                 std::invoke(setter, target, std::move(value));
             }});
        return *this;
    }

    // A described base class: its members follow T's own, and a pointer to B may hold a T.
    template <typename B>
    TypeDescriptor& Base()
    {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs a base class of the described type");
        record.bases.push_back({&static_cast<const RecordHandlerBase&>(HandlerOf<B>()),
                                [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }});
        return *this;
    }

private:
    RecordHandlerBase& record;
};

template <typename T>
concept DescribedRecord = std::is_class_v<T> && (requires(TypeDescriptor<T>& descriptor) { T::Describe(descriptor); } ||
                                                 requires(TypeDescriptor<T>& descriptor) { Describe(descriptor); });

template <typename T>
RecordHandler<T>::RecordHandler()
{
    TypeDescriptor<T> descriptor(*this);
    if constexpr (requires { T::Describe(descriptor); }) {
        T::Describe(descriptor);
    } else {
        Describe(descriptor);
    }
    InheritMembers();
}

} // namespace Game::Serialization
