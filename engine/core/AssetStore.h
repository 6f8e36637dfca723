#pragma once

#include "engine/core/Asset.h"
#include "engine/core/FileAsset.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Template;

// Owns every loaded configuration asset and template and keeps every file asset, by path; owned by the
// runtime. Each is loaded once; a failure is reported once.
class AssetStore {
public:
    ~AssetStore();
    Asset* LoadAsset(const std::string& path);
    Template* LoadTemplate(const std::string& path);
    // See Resources::LoadFile.
    std::shared_ptr<FileAsset> LoadFile(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, std::shared_ptr<FileAsset>> files; // by the path asked for and the file's own
    std::map<std::string, bool> failed;
};

} // namespace engine
