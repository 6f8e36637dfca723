/*
 * Keeps one table of loaders keyed by file extension, filled by Register and read by Find and
 * Extensions.
 */
#include "engine/core/FileAsset.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, FileLoader, std::less<>>& Loaders()
{
    // Built on first use, so static initialisers in other files can register in any order.
    static std::map<std::string, FileLoader, std::less<>> loaders;
    return loaders;
}
} // namespace

bool FileLoaders::Register(std::string extension, FileLoader loader)
{
    Loaders()[std::move(extension)] = std::move(loader);
    return true;
}

const FileLoader* FileLoaders::Find(std::string_view extension)
{
    const auto it = Loaders().find(extension);
    // Map nodes stay put, so this pointer remains valid after later registrations.
    return it == Loaders().end() ? nullptr : &it->second;
}

std::vector<std::string> FileLoaders::Extensions()
{
    std::vector<std::string> extensions;
    for (const auto& [extension, loader] : Loaders())
        extensions.push_back(extension);
    return extensions;
}

} // namespace engine
