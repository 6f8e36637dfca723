/*
 * Converts a vector to and from a list Value by passing each element to the handler of the element
 * type, so nested vectors and pointers follow their own rules.
 */
#pragma once

#include "src/core/serialization/TypeHandler.h"
#include "src/core/serialization/TypeNames.h"

#include <memory>
#include <vector>

namespace Game::Serialization {

// std::vector<E>: a JSON array of the elements, tagged as the element's tag followed by "[]".
template <typename V>
class ListHandler final : public TypeHandler {
    using Element = typename V::value_type;

public:
    // Asks for the element's handler first, so the tag builds up from the inside: a vector of
    // vectors carries the suffix twice.
    ListHandler()
        : TypeHandler(HandlerOf<Element>().Name() + std::string(TypeNames::ArraySuffix), HandlerOf<Element>().Library())
    {
    }

    Value Write(const void* object, WriteContext& context) const override
    {
        const TypeHandler& element = HandlerOf<Element>();
        Value::List items;
        for (const Element& item : *static_cast<const V*>(object)) {
            // The element handler is also passed as the declared type; pointer and optional
            // handlers recognise themselves there and put their value type's handler in its place.
            items.push_back(element.WriteAs(&item, element, context));
        }
        return Value(std::move(items));
    }

    void Read(void* object, const Value& json, ReadContext& context) const override
    {
        const Value::List* items = json.AsList();
        // Null or any other kind that is not a list leaves the vector as it was, whereas an empty
        // list empties it.
        if (items == nullptr) {
            return;
        }
        V& list = *static_cast<V*>(object);
        list.clear();
        list.reserve(items->size());
        for (const Value& item : *items) {
            // Each element starts from a value-initialised one, so nothing from the vector's
            // earlier contents carries over.
            Element element{};
            HandlerOf<Element>().ReadAs(&element, item, context);
            list.push_back(std::move(element));
        }
    }

    std::shared_ptr<void> Create() const override { return std::make_shared<V>(); }
};

} // namespace Game::Serialization
