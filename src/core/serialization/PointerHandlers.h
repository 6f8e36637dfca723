#pragma once

#include "src/core/serialization/HandlerRegistry.h"
#include "src/core/serialization/ReadContext.h"
#include "src/core/serialization/TypeHandler.h"
#include "src/core/serialization/WriteContext.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

namespace Game::Serialization {

// The handlers of the wrappers below stand for their value type: they carry its tag and are not registered.

// std::shared_ptr<U>: null, or the object with its own "$type" when it is of a registered class derived from
// U. An object reached more than once is written once and referred to by "$ref"; reads share it again, except
// a reference to an enclosing object, which reads as null (see ReadContext).
template <typename U>
class SharedPointerHandler final : public TypeHandler {
public:
    SharedPointerHandler() : TypeHandler(HandlerOf<U>().Name(), HandlerOf<U>().Library()) {}

    Value Write(const void* object, WriteContext& context) const override { return WriteAs(object, *this, context); }
    void Read(void* object, const Value& json, ReadContext& context) const override { ReadAs(object, json, context); }

    Value WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const override
    {
        const auto& pointer = *static_cast<const std::shared_ptr<U>*>(object);
        if (!pointer) {
            return Value();
        }
        const TypeHandler& pointee = HandlerOf<U>();
        const TypeHandler* actual = &pointee;
        const void* address = pointer.get();
        if constexpr (std::is_polymorphic_v<U>) {
            if (const TypeHandler* dynamic = HandlerRegistry::Instance().Find(std::type_index(typeid(*pointer)))) {
                actual = dynamic;
                address = dynamic_cast<const void*>(pointer.get());
            }
        }
        return context.WriteShared(*actual, address, &declared == this ? pointee : declared);
    }

    void ReadAs(void* object, const Value& json, ReadContext& context) const override
    {
        *static_cast<std::shared_ptr<U>*>(object) = Read(json, context, ReadContext::Link::Owning);
    }

    static std::shared_ptr<U> Read(const Value& json, ReadContext& context, ReadContext::Link link)
    {
        const TypeHandler& pointee = HandlerOf<U>();
        const Value::Object built = context.ReadShared(pointee, json, link);
        if (!built.object) {
            return nullptr;
        }
        return std::shared_ptr<U>(built.object, static_cast<U*>(built.type->Upcast(built.object.get(), pointee)));
    }
};

// std::weak_ptr<U>: written as the object it points to; a read points to the object the text defines or
// refers to (which lives on only when something else owns it, such as another member of the graph). Unlike
// owning pointers, it may refer to an object that encloses it: the back links of trees and task chains.
template <typename U>
class WeakPointerHandler final : public TypeHandler {
public:
    WeakPointerHandler() : TypeHandler(HandlerOf<U>().Name(), HandlerOf<U>().Library()) {}

    Value Write(const void* object, WriteContext& context) const override { return WriteAs(object, *this, context); }
    void Read(void* object, const Value& json, ReadContext& context) const override { ReadAs(object, json, context); }

    Value WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const override
    {
        const std::shared_ptr<U> pointer = static_cast<const std::weak_ptr<U>*>(object)->lock();
        const TypeHandler& shared = HandlerOf<std::shared_ptr<U>>();
        return shared.WriteAs(&pointer, &declared == this ? shared : declared, context);
    }

    void ReadAs(void* object, const Value& json, ReadContext& context) const override
    {
        *static_cast<std::weak_ptr<U>*>(object) = SharedPointerHandler<U>::Read(json, context, ReadContext::Link::Weak);
    }
};

// std::optional<U>: null when empty, otherwise the value as U writes it.
template <typename U>
class OptionalHandler final : public TypeHandler {
public:
    OptionalHandler() : TypeHandler(HandlerOf<U>().Name(), HandlerOf<U>().Library()) {}

    Value Write(const void* object, WriteContext& context) const override { return WriteAs(object, *this, context); }
    void Read(void* object, const Value& json, ReadContext& context) const override { ReadAs(object, json, context); }

    Value WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const override
    {
        const auto& optional = *static_cast<const std::optional<U>*>(object);
        if (!optional) {
            return Value();
        }
        const TypeHandler& inner = HandlerOf<U>();
        return inner.WriteAs(&*optional, &declared == this ? inner : declared, context);
    }

    void ReadAs(void* object, const Value& json, ReadContext& context) const override
    {
        auto& optional = *static_cast<std::optional<U>*>(object);
        if (json.IsNull()) {
            optional.reset();
            return;
        }
        U value = optional.value_or(U{});
        HandlerOf<U>().ReadAs(&value, json, context);
        optional = std::move(value);
    }
};

} // namespace Game::Serialization
