/*
 * Keeps one static reference to the metro's manager, set as the manager wakes, and declares the
 * fields of both the manager and its stations.
 */
#include "src/map/MetroManager.h"

#include "src/map/Metro.h"
#include "src/map/MetroMarkForMiniMap.h"

#include <stdexcept>

namespace Game::MapStuff {

MetroManager& MetroManager::Instance()
{
    // Code that may run in a scene without a metro asks InstanceExists or PlayerInMetro first,
    // since this throws.
    if (!instance)
        throw std::runtime_error("Metro Manager not find");
    return *instance;
}

// The latest manager to wake replaces an earlier one.
void MetroManager::Awake() { instance = this; }

void MetroManager::SetTerminus(Metro* metro) { TerminusMetro = metro; }

void MetroManager::Declare(engine::Declaration<MetroManager>& d)
{
    d.Field("InMetro", &MetroManager::InMetro)
        .Field("CurrentMetro", &MetroManager::CurrentMetro)
        .Field("Metros", &MetroManager::Metros)
        .Field("TerminusMetro", &MetroManager::TerminusMetro);
}

void Metro::Declare(engine::Declaration<Metro>& d) { d.Field("MetroMark", &Metro::MetroMark); }

ENGINE_REGISTER_TYPE(Game::MapStuff::Metro);
ENGINE_REGISTER_TYPE(Game::MapStuff::MetroManager);

} // namespace Game::MapStuff
