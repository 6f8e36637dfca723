#pragma once

#include "engine/core/Asset.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Template;

// Owns every loaded configuration asset and template, by path; owned by the runtime.
class AssetStore {
public:
    ~AssetStore();
    Asset* LoadAsset(const std::string& path);
    Template* LoadTemplate(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::map<std::string, bool> failed; // reported once
};

} // namespace engine
