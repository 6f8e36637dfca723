#pragma once

#include "src/core/serialization/Value.h"
#include "src/input/mobile/LayoutMembers.h"

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <type_traits>

namespace Game::Character::Input::Mobile {

struct MobileTexture;

// A control's members of a layout, listed once for both directions: made over a map it writes the members
// into it, made over a read map it reads them back (LayoutError for a required member that is missing or
// does not convert).
class LayoutFields {
public:
    explicit LayoutFields(Serialization::ValueMap& written) : out(&written) {}
    explicit LayoutFields(const Serialization::ValueMap& read) : in(read) {}

    bool Reading() const { return in.has_value(); }

    // bool, int, float, std::string or an enumeration (written as its number).
    template <typename T>
    LayoutFields& Required(const char* key, T& member)
    {
        if (out)
            out->Set(key, Written(member));
        else
            member = static_cast<T>(in->Required<Stored<T>>(key));
        return *this;
    }
    // Keeps its value when the layout leaves it out.
    template <typename T>
    LayoutFields& Optional(const char* key, T& member)
    {
        if (out)
            out->Set(key, Written(member));
        else if (const std::optional<Stored<T>> read = in->Optional<Stored<T>>(key))
            member = static_cast<T>(*read);
        return *this;
    }
    // The two halves under a key each.
    LayoutFields& Required(const char* keyX, const char* keyY, engine::Vector2& member)
    {
        return Required(keyX, member.x).Required(keyY, member.y);
    }
    // A shipped picture by name; none when the layout names none or one that is not shipped.
    LayoutFields& Texture(const char* key, std::optional<MobileTexture>& member);
    // Written only: the layer reads it to pick the control it reads the rest into.
    LayoutFields& WrittenOnly(const char* key, int value)
    {
        if (out)
            out->Set(key, value);
        return *this;
    }

private:
    template <typename T>
    using Stored = std::conditional_t<std::is_enum_v<T>, int, T>;
    template <typename T>
    static Stored<T> Written(const T& member)
    {
        return static_cast<Stored<T>>(member);
    }

    Serialization::ValueMap* out = nullptr;
    std::optional<LayoutMembers> in;
};

} // namespace Game::Character::Input::Mobile
