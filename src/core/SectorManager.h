#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/core/SlowUpdateProc.h"

#include <optional>
#include <span>
#include <vector>

namespace Game::GlobalComponent {

// Divides the city into a square grid of square sectors centred on its object, and keeps the active set: the
// 3x3 block around the tracked centre (the main camera unless told otherwise), plus a second block ahead of the
// centre while it moves fast. Listeners hear which sectors became active and which inactive. Sector numbers
// are column + SectorLineCount * row, from the start corner along X first; -1 is no sector.
class SectorManager : public engine::Component {
public:
    using SectorStatusChange = engine::Delegate<std::span<const int>>;

    static constexpr float VelocityEpsilon = 0.1f;
    static constexpr float ExtraSectorsAtVelocity = 15.0f;

    float SectorUpdateTime = 2.0f;            // update period at rest, seconds
    float SectorUpdateTimeSpeedFactor = 0.2f; // how much speed shortens it
    float SectorSize = 100.0f;
    int SectorLineCount = 10;
    bool IsDebug = false;

    // The registered grid; throws "SectorManager is not initialized" when there is none.
    static SectorManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // The sector containing the position; -1 (with an error log) outside the grid, -1 without one exactly on
    // its far edge.
    int GetSector(const engine::Vector3& position) const;
    bool IsInActiveSector(const engine::Vector3& position) const;
    // The neighbours inside the grid (by column, then row) followed by the sector itself; empty for no sector.
    std::vector<int> GetAroundSectors(int centerSector) const;
    void GetSectorCoords(int sector, int& x, int& z) const;
    int SectorByCoords(int x, int z) const;
    float DistanceInSectors(int sector1, int sector2) const;
    engine::Vector3 GetSectorCenter(int sector) const;
    engine::Vector3 StartPoint() const;
    engine::Vector3 EndPoint() const;
    float SectorCount() const;

    // The active sectors followed by the centre's sector (which is therefore listed twice).
    std::vector<int> GetAllActiveSectors() const;
    // The same, appended to the caller's list without clearing it.
    void GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const;

    // Listeners join for good; those that join late take the current set from GetAllActiveSectors.
    void AddOnActivateListener(SectorStatusChange onChange) { activateSectors.Add(std::move(onChange)); }
    void AddOnDeactivateListener(SectorStatusChange onChange) { deactivateSectors.Add(std::move(onChange)); }

    // The tracked centre's position (its last known one while there is nothing to track).
    engine::Vector3 DynamicWorldCenter();
    // Twice the sector size while the centre moves faster than 15 units per second.
    float DynamicSectorSize() const { return SectorSize * (IsExtraSectors() ? 2.0f : 1.0f); }
    bool IsExtraSectors() const { return dynamicCenterVelocity.Magnitude() > ExtraSectorsAtVelocity; }

    // After the player's death: the next update reports every active sector as inactive and empties the set,
    // so the one after activates the whole block anew.
    void PlayerDieEvent() { refreshSectors = true; }

    // In debug mode, the sectors of the last change.
    const std::vector<int>& DebugActiveSectors() const { return debugActiveSectors; }
    const std::vector<int>& DebugDeactiveSectors() const { return debugDeactiveSectors; }

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<SectorManager>& d);

private:
    engine::Transform* Center();
    void AppendAroundSectors(int centerSector, std::vector<int>& out) const;
    void SectorStatusUpdate();
    void RecordActivated(std::span<const int> sectors) { debugActiveSectors.assign(sectors.begin(), sectors.end()); }
    void RecordDeactivated(std::span<const int> sectors) { debugDeactiveSectors.assign(sectors.begin(), sectors.end()); }

    static inline engine::Ref<SectorManager> instance;

    engine::Event<std::span<const int>> activateSectors;
    engine::Event<std::span<const int>> deactivateSectors;
    std::optional<SlowUpdateProc> sectorUpdateProc; // only the registered grid updates
    engine::Ref<engine::Transform> dynamicWorldCenter;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    engine::Vector3 dynamicCenterVelocity = engine::Vector3::Zero();
    engine::Vector3 dynamicWorldCenterOld = engine::Vector3::Zero();
    bool refreshSectors = false;
    // Reused by every update, so a steady centre costs no allocation.
    std::vector<int> nextSectors;
    std::vector<int> activated;
    std::vector<int> deactivated;
};

} // namespace Game::GlobalComponent
