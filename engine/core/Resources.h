#pragma once

#include "engine/core/Asset.h"
#include "engine/core/FileAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Template;

// Content loaded by path relative to the game's data directory (assets/), without the file extension:
// text assets ("Config/ThirdPersonConfig"), configuration assets and object templates ("Prefabs/Box"), and
// file assets ("Textures/Bricks": a PNG texture, raw bytes, a sound).
class Resources {
public:
    // The text of assets/<path> with the extension .json, .txt or .csv (or as given); nothing when absent.
    static std::optional<std::string> LoadText(const std::string& path);
    // The configuration asset at assets/<path>.json, loaded once; null (with a log line) when missing or bad.
    static Asset* LoadAsset(const std::string& path);
    // The file asset at assets/<path>, loaded once by the loader for its extension and shared. A path that
    // ends in a registered extension ("UI/Arrow.png") names its file; otherwise the registered extensions
    // are tried in alphabetical order (".bin", ".bytes", ".png", ...) and the first file that exists is
    // taken. Null (reported once) when there is none or it cannot be loaded.
    static std::shared_ptr<FileAsset> LoadFile(const std::string& path);
    // What the type asks for: a configuration asset (T*, from assets/<path>.json) or a file asset
    // (std::shared_ptr<T>, as LoadFile finds it); null when missing or of another type.
    template <typename T>
    static auto Load(const std::string& path)
    {
        if constexpr (std::is_base_of_v<FileAsset, T>)
            return std::dynamic_pointer_cast<T>(LoadFile(path));
        else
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
    // Whether a path read from data stays inside the data directory: relative, with no ".." part, no
    // backslash and no NUL. Every load above refuses (in one line) a path that does not.
    static bool IsInsideData(std::string_view path);
};

} // namespace engine
