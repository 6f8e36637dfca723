#pragma once

#include "engine/core/Asset.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;
class Template;

// Content loaded by path relative to the game's data directory (assets/), without the file extension:
// text assets ("Config/ThirdPersonConfig"), configuration assets and object templates ("Prefabs/Box").
class Resources {
public:
    // The text of assets/<path> with the extension .json, .txt or .csv (or as given); nothing when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    // The configuration asset at assets/<path>.json, loaded once; null (with a log line) when missing or bad.
    static Asset* LoadAsset(const std::string& path);
    template <typename T>
    static T* Load(const std::string& path)
    {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    // The object template at assets/<path>.json, loaded once; null (with a log line) when missing or bad.
    static Template* LoadTemplate(const std::string& path);
    // Whether assets/<path>.json exists (without loading or reporting anything).
    static bool TemplateExists(const std::string& path);
    // The prototype of a template, as scenes and fields reference templates.
    static GameObject* LoadPrototype(const std::string& path);
    // Absolute path of a file under the data directory.
    static std::string FullPath(const std::string& relative);
};

} // namespace engine
