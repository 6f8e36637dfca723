#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NavigationAgent;
class NavigationObstacle;
namespace detail {
class NavigationMesh;
struct BakedTiles;
struct NavigationCache;
}

// The navigation module of one runtime, made on first use (an agent or an obstacle enabled, a query) and
// added to the runtime's systems. It holds the active scene's mesh, made when first needed: read from the
// scene's cache file when its header matches the scene's colliders and the settings (the committed
// assets/Navigation/<scene>.bin, else the one a previous bake wrote under the save directory), otherwise
// baked from the colliders with one log line and written under the save directory. Each AfterUpdate it
// re-carves the tiles the obstacles changed, then steps the agents.
class NavigationWorld final : public EngineSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    static NavigationWorld& Current();
    static NavigationWorld* Find();

    static constexpr std::initializer_list<FramePhase> Phases = {FramePhase::AfterUpdate};
    // Threads a bake uses.
    static constexpr int BakeThreads = 6;

    void RunPhase(FramePhase phase) override;
    void OnSceneLoaded(Scene scene) override;
    // One step of `dt` seconds: obstacles carved, then agents moved.
    void Step(float dt);

    const NavigationSettings& Settings() const { return settings; }
    // The active scene's mesh, made first when it has none; null when the scene has nothing to walk on.
    detail::NavigationMesh* Mesh();
    // Bakes the active scene again from its colliders on `threads` threads, whatever the cache holds.
    void Rebake(int threads = BakeThreads);
    // Writes the active scene's mesh as a cache file; false with `why` when it cannot.
    bool WriteCache(const std::filesystem::path& file, std::string& why);

    // Whether the header of the cache `file` names the active scene's colliders and these settings; `why`
    // says what differs otherwise.
    bool CacheMatches(const std::filesystem::path& file, std::string& why) const;

    // The committed cache of a scene, and the one bakes at load write.
    static std::filesystem::path CommittedCacheFile(const std::string& scene);
    static std::filesystem::path BakedCacheFile(const std::string& scene);

private:
    friend class NavigationAgent;
    friend class NavigationObstacle;

    void AddAgent(NavigationAgent& agent);
    void RemoveAgent(NavigationAgent& agent);
    void AddObstacle(NavigationObstacle& obstacle);
    void RemoveObstacle(NavigationObstacle& obstacle);
    bool PlaceAgent(NavigationAgent& agent, const Vector3& position);
    void UnplaceAgent(NavigationAgent& agent);
    void Uncarve(NavigationObstacle& obstacle);
    void UpdateObstacles(float dt);
    void TakeRequests();
    void WriteBack(float dt);
    void Build(bool useCache, int threads);
    // The baked tiles of the scene's cache files when one matches `inputHash`; otherwise nothing and `why`.
    std::optional<detail::BakedTiles> FromCache(const std::string& scene, std::uint64_t inputHash,
                                                std::string& why) const;
    // The cache in `file` when it reads and matches `inputHash` (only its header when `headerOnly`).
    std::optional<detail::NavigationCache> ReadMatching(const std::filesystem::path& file, std::uint64_t inputHash,
                                                        bool headerOnly, std::string& why) const;

    NavigationSettings settings;
    std::unique_ptr<detail::NavigationMesh> mesh;
    std::unique_ptr<detail::BakedTiles> tiles;
    std::uint64_t inputHash = 0;
    int meshScene = 0; // the handle of the scene the mesh is of
    bool built = false;
    std::vector<NavigationAgent*> agents;
    std::vector<NavigationObstacle*> obstacles;
};

} // namespace engine
