/*
 * Turns paths relative to the data directory into text, assets, files and templates. Text is read
 * from disk on each call once its path has been checked, while the asset, file and template loads
 * go to the asset store of the current Runtime. Prototypes come from templates loaded the same
 * way.
 */
#include "engine/core/Resources.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::string Resources::FullPath(const std::string& relative) { return (Paths::DataDirectory() / relative).string(); }

bool Resources::IsInsideData(std::string_view path)
{
    // The length 2 is given because a plain literal would end at the NUL.
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
        if (path.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(const std::string& path)
{
    if (!IsInsideData(path)) {
        Log::Error("text {}: not a path inside the game's data; refused", Quoted(path));
        return std::nullopt;
    }
    // The path as given comes first, then .json before .txt and .csv; the first file that opens
    // wins.
    for (const char* extension : {"", ".json", ".txt", ".csv"}) {
        std::ifstream in(FullPath(path + extension), std::ios::binary);
        if (!in)
            continue;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

bool Resources::TemplateExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(FullPath(path + ".json"), error);
}

Asset* Resources::LoadAsset(const std::string& path) { return Runtime::Current().Assets().LoadAsset(path); }

std::shared_ptr<FileAsset> Resources::LoadFile(const std::string& path)
{
    return Runtime::Current().Assets().LoadFile(path);
}

Template* Resources::LoadTemplate(const std::string& path) { return Runtime::Current().Assets().LoadTemplate(path); }

GameObject* Resources::LoadPrototype(const std::string& path)
{
    Template* t = LoadTemplate(path);
    // A template that loaded but is not built gives null, like a missing one.
    return t && t->IsBuilt() ? &t->Prototype() : nullptr;
}

} // namespace engine
