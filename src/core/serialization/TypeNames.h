#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Game::Serialization {

class TypeHandler;

// The type tags of the standard types and how generic type tags are built; writer and reader both take
// their texts from here, so they always agree.
struct TypeNames {
    // The runtime library that defines the standard types, as generic type tags qualify their arguments.
    static constexpr std::string_view CoreLibrary =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    // The library named for the game's own types inside generic type tags.
    static constexpr std::string_view GameLibrary = "Game";

    static constexpr std::string_view Object = "System.Object";
    static constexpr std::string_view Boolean = "System.Boolean";
    static constexpr std::string_view Int32 = "System.Int32";
    static constexpr std::string_view Int64 = "System.Int64";
    static constexpr std::string_view Single = "System.Single";
    static constexpr std::string_view Double = "System.Double";
    static constexpr std::string_view String = "System.String";
    static constexpr std::string_view DateTime = "System.DateTime";
    static constexpr std::string_view Dictionary = "System.Collections.Generic.Dictionary`2";
    static constexpr std::string_view ArraySuffix = "[]";

    // "Generic`2" already counts its arguments; each argument is written "[" + name + ", " + library + "]".
    static std::string Generic(std::string_view generic, std::initializer_list<const TypeHandler*> arguments);
};

} // namespace Game::Serialization
