#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <concepts>
#include <type_traits>

namespace engine {

template <typename T>
const TypeInfo& TypeOf();

// Handed to a type's `static void Declare(Declaration<T>&)`: the one place where it lists the fields that data
// sets, the operations that may be called by name, and its update order.
template <typename T>
class Declaration {
public:
    explicit Declaration(TypeInfo& info) : info(info) {}

    template <typename M, typename C>
        requires std::is_base_of_v<C, T>
    Declaration& Field(const char* name, M C::*member)
    {
        info.fields.push_back({name,
                               [member](Object& object, const DataNode& node, FieldReader& reader) {
                                   FieldCodec<M>::Read(node, static_cast<T&>(object).*member, reader);
                               },
                               [member](Object& dst, const Object& src, const CloneMap& map) {
                                   FieldCodec<M>::Copy(static_cast<T&>(dst).*member,
                                                       static_cast<const T&>(src).*member, map);
                               }});
        return *this;
    }

    template <typename C>
        requires std::is_base_of_v<C, T>
    Declaration& Operation(const char* name, void (C::*method)())
    {
        info.operations.push_back({name, [method](Object& object) { (static_cast<T&>(object).*method)(); }});
        return *this;
    }

    // An operation that acts on the type as a whole (a static function), callable by name like the others.
    Declaration& Operation(const char* name, void (*function)())
    {
        info.operations.push_back({name, [function](Object&) { function(); }});
        return *this;
    }

    // Lower runs earlier within each step; components of equal order run in creation order.
    Declaration& Order(int executionOrder)
    {
        info.executionOrder = executionOrder;
        return *this;
    }

    // Takes over the fields, operations and order that a base class declared.
    template <typename B>
        requires std::is_base_of_v<B, T>
    Declaration& Inherit()
    {
        const TypeInfo& base = TypeOf<B>();
        info.fields.insert(info.fields.end(), base.fields.begin(), base.fields.end());
        info.operations.insert(info.operations.end(), base.operations.begin(), base.operations.end());
        info.executionOrder = base.executionOrder;
        info.base = &base;
        return *this;
    }

private:
    TypeInfo& info;
};

namespace detail {
template <typename T, typename... Args>
bool Overrides(void (T::*)(Args...), void (Component::*)(Args...))
{
    return true;
}
template <typename... Args>
bool Overrides(void (Component::*)(Args...), void (Component::*)(Args...))
{
    return false;
}

// False only when the step T names is certainly Component's own, which does nothing; a type that hides the name
// with another signature, or defines the step out of reach, counts as defining it.
template <typename T>
constexpr bool DefinesOnEnable = !requires { { &T::OnEnable } -> std::same_as<void (Component::*)()>; };
template <typename T>
constexpr bool DefinesStart = !requires { { &T::Start } -> std::same_as<void (Component::*)()>; };
template <typename T>
constexpr bool DefinesOnDisable = !requires { { &T::OnDisable } -> std::same_as<void (Component::*)()>; };

template <typename T>
std::uint8_t ContactCallbacksOf()
{
    const bool defines[] = {
        Overrides(&T::OnTriggerEnter, &Component::OnTriggerEnter),
        Overrides(&T::OnTriggerStay, &Component::OnTriggerStay),
        Overrides(&T::OnTriggerExit, &Component::OnTriggerExit),
        Overrides(&T::OnCollisionEnter, &Component::OnCollisionEnter),
        Overrides(&T::OnCollisionStay, &Component::OnCollisionStay),
        Overrides(&T::OnCollisionExit, &Component::OnCollisionExit),
    };
    std::uint8_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint8_t>(defines[i] ? 1u << i : 0u);
    return bits;
}
} // namespace detail

template <typename T>
const TypeInfo& TypeOf()
{
    static const TypeInfo info = [] {
        TypeInfo t;
        t.cppType = typeid(T);
        t.fullName = DemangledTypeName(typeid(T));
        auto dot = t.fullName.rfind('.');
        t.name = dot == std::string::npos ? t.fullName : t.fullName.substr(dot + 1);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t.create = [] { return std::unique_ptr<Object>(new T()); };
        if constexpr (std::is_base_of_v<Component, T>) {
            t.isComponent = true;
            // Only components that define a step join its dispatch list. A step defined in a non-public
            // section does not compile here: lifecycle steps are public.
            t.runsPhase[0] = detail::Overrides(&T::FixedUpdate, &Component::FixedUpdate);
            t.runsPhase[1] = detail::Overrides(&T::Update, &Component::Update);
            t.runsPhase[2] = detail::Overrides(&T::LateUpdate, &Component::LateUpdate);
            t.definesOnEnable = detail::DefinesOnEnable<T>;
            t.definesStart = detail::DefinesStart<T>;
            t.definesOnDisable = detail::DefinesOnDisable<T>;
            t.contactCallbacks = detail::ContactCallbacksOf<T>();
        }
        Declaration<T> declaration(t);
        if constexpr (requires(Declaration<T>& d) { T::Declare(d); }) {
            T::Declare(declaration);
        } else if constexpr (requires { &T::Declare; }) {
            static_assert(!sizeof(T), "a type deriving from a declared type declares itself and calls Inherit<Base>()");
        }
        return t;
    }();
    return info;
}

} // namespace engine
