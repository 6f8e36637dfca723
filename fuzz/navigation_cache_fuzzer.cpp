// libFuzzer target for the navigation cache reader: any bytes in place of a scene's cache file are either
// refused with a reason, or read into tiles that the mesh takes (or refuses) and answers a path query on;
// never a crash, a leak or undefined behaviour.
#include "engine/navigation/NavigationSettings.h"
#include "engine/navigation/internal/NavigationCache.h"
#include "engine/navigation/internal/NavigationMesh.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const engine::NavigationSettings settings;
    std::string why;
    const auto cache = engine::detail::NavigationCache::Read({data, size}, settings.tileSize, why);
    if (!cache)
        return 0;
    engine::detail::NavigationMesh mesh(settings);
    if (!mesh.Load(cache->tiles, 1, why)) // one thread: the mesh is the same for any count
        return 0;
    engine::NavigationPath path;
    const float* origin = cache->tiles.grid.origin;
    const engine::Vector3 from(origin[0] + 1, origin[1], origin[2] + 1);
    mesh.CalculatePath(from, from + engine::Vector3(20, 0, 20), -1, path);
    return 0;
}
