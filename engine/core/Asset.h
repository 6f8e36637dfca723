#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine {

// A shared data object loaded once from a JSON file under assets/ (tables, event channels, camera sets).
// The file names the type and sets its declared fields: {"type": "Game.Something", "fields": {...}}.
// Assets live until the runtime ends; scenes, templates and code reference them by path.
class Asset : public Object {
public:
    const std::string& Path() const { return path; }
    // Runs once after the fields are read; the asset's own set-up.
    virtual void OnLoad() {}

protected:
    void DestroyNow() override;

private:
    friend class AssetStore;
    std::string path;
};

} // namespace engine
