#pragma once

#include "src/core/serialization/Value.h"

#include <memory>
#include <string>

namespace Game::Serialization {

class ReadContext;
class WriteContext;

// How values of one C++ type are written to and read from the JSON tree of the value format. There is one
// handler per type, made on first use (see HandlerOf) and registered under its type tag.
class TypeHandler {
public:
    TypeHandler(std::string name, std::string library);
    virtual ~TypeHandler() = default;
    TypeHandler(const TypeHandler&) = delete;
    TypeHandler& operator=(const TypeHandler&) = delete;

    // The "$type" tag of the type.
    const std::string& Name() const { return name; }
    // The library that defines the type, for generic type tags.
    const std::string& Library() const { return library; }

    // The value's own JSON form, without a type tag.
    virtual Value Write(const void* object, WriteContext& context) const = 0;
    // Reads the value's own form (already taken out of "$content"); parts that do not fit keep their values.
    virtual void Read(void* object, const Value& json, ReadContext& context) const = 0;

    // The JSON of the object where a value of type `declared` is expected: tagged when the types differ.
    virtual Value WriteAs(const void* object, const TypeHandler& declared, WriteContext& context) const;
    // Reads the JSON found where this type is declared.
    virtual void ReadAs(void* object, const Value& json, ReadContext& context) const;
    // The dynamic value of a JSON object tagged with this type (untyped reads).
    virtual Value ReadDynamic(const Value& json, ReadContext& context) const;

    // A new default value of the type, or null when reads cannot build one.
    virtual std::shared_ptr<void> Create() const { return nullptr; }
    virtual bool DerivesFrom(const TypeHandler& base) const { return &base == this; }
    // The address of the `base` part of an object of this type (DerivesFrom(base) must hold).
    virtual void* Upcast(void* object, const TypeHandler& base) const;
    // Objects of shareable types are written once per graph, other mentions as references.
    virtual bool IsShareable() const { return false; }

    // `json` as written where `declared` is expected: unchanged for this very type; otherwise an object gets
    // "$type" as its last member and any other form is wrapped as {"$content": json, "$type": tag}.
    Value WithTag(const TypeHandler& declared, Value json) const;

protected:
    void Rename(std::string fullName, std::string libraryName);

private:
    std::string name;
    std::string library;
};

// The handler of a C++ type (defined in HandlerOf.h).
template <typename T>
const TypeHandler& HandlerOf();

} // namespace Game::Serialization
