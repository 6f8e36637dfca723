/*
 * Divides a square net in the x-z plane into numbered sectors and tells listeners which ones
 * become active or inactive as a tracked centre moves. Awake registers the instance and sets up a
 * periodic update, which FixedUpdate drives. Each update measures the centre's velocity, derives
 * the next period from it and, when the centre has changed sector, builds a new block and sends
 * its differences from the active one. Position queries compare against the list and viewer sector
 * that the last update left. A sector of -1 means none.
 */
#include "src/core/SectorManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "src/core/NotInitializedException.h"

#include <algorithm>
#include <cmath>

namespace Game::GlobalComponent {

namespace {
// Two blocks of 3 x 3 sectors: the one around the centre and the one ahead of a fast centre.
constexpr std::size_t MostListed = 18;

bool Contains(const std::vector<int>& sectors, int sector)
{
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// Into `out`: the elements of `from` that are not in `without`.
void Difference(const std::vector<int>& from, const std::vector<int>& without, std::vector<int>& out)
{
    // Cleared before reading, so `out` must not be the same list as `from` or `without`.
    out.clear();
    for (int sector : from)
        if (!Contains(without, sector))
            out.push_back(sector);
}

// One step towards the sign of a direction part that is clearly non-zero.
int StepAlong(float directionPart)
{
    // A normalised direction with parts 0.98 and 0.2 steps (1, 0); one with 0.71 and 0.71 steps
    // diagonally, (1, 1).
    if (std::abs(directionPart) <= 0.3f)
        return 0;
    return directionPart > 0.0f ? 1 : -1;
}
} // namespace

SectorManager& SectorManager::Instance()
{
    if (!instance)
        throw NotInitializedException("SectorManager");
    return *instance;
}

void SectorManager::Awake()
{
    // A further manager stays unregistered and gets no sectorUpdateProc here, which is why
    // FixedUpdate tests for one.
    if (instance)
        return;
    instance = this;
    // Room for the most an update lists (the block around the centre and the one ahead of it), so that a
    // crossing allocates nothing.
    for (std::vector<int>* list : {&activeSectors, &nextSectors, &activated, &deactivated, &debugActiveSectors,
                                   &debugDeactiveSectors})
        list->reserve(MostListed);
    // The first update measures the centre's velocity over this first period.
    sectorUpdateProc.emplace([this] { SectorStatusUpdate(); }, 1.0f);
    if (engine::Transform* center = Center()) {
        viewerSector = GetSector(center->Position());
        AppendAroundSectors(viewerSector, activeSectors);
    }
    if (IsDebug) {
        AddOnActivateListener(SectorStatusChange(this, &SectorManager::RecordActivated));
        AddOnDeactivateListener(SectorStatusChange(this, &SectorManager::RecordDeactivated));
    }
}

void SectorManager::FixedUpdate()
{
    if (sectorUpdateProc)
        sectorUpdateProc->ProceedOnFixedUpdate();
}

engine::Transform* SectorManager::Center()
{
    if (!dynamicWorldCenter)
        if (engine::Camera* camera = engine::Camera::Main()) {
            // The old position is set together with the centre, so the first velocity measured
            // from a newly found camera is not a jump from an unrelated place.
            dynamicWorldCenter = &camera->transform();
            dynamicWorldCenterOld = camera->transform().Position();
        }
    return dynamicWorldCenter.Get();
}

engine::Vector3 SectorManager::DynamicWorldCenter()
{
    engine::Transform* center = Center();
    return center ? center->Position() : dynamicWorldCenterOld;
}

engine::Vector3 SectorManager::StartPoint() const
{
    // The net is centred on this transform: 10 sectors of size 100 per line reach from -500 to 500
    // around it.
    const float half = SectorLineCount * SectorSize / 2.0f;
    return transform().Position() - engine::Vector3(half, 0.0f, half);
}

engine::Vector3 SectorManager::EndPoint() const
{
    const float half = SectorLineCount * SectorSize / 2.0f;
    return transform().Position() + engine::Vector3(half, 0.0f, half);
}

float SectorManager::SectorCount() const { return static_cast<float>(SectorLineCount * SectorLineCount); }

int SectorManager::GetSector(const engine::Vector3& position) const
{
    const engine::Vector3 start = StartPoint();
    const engine::Vector3 end = EndPoint();
    // Written as "inside" so that a position that is not a number counts as outside.
    if (!(position.x >= start.x && position.z >= start.z && position.x <= end.x && position.z <= end.z)) {
        engine::Log::Error("Out of sector net for Position: {}", position);
        return -1;
    }
    // With 10 sectors of size 100 per line centred on the origin, x = -230 and z = 40 give column
    // 2 and row 5, so sector 2 + 10 * 5 = 52. A position exactly on the far edge gives column or
    // row 10 and so -1, without the error message.
    const int x = static_cast<int>((position.x - start.x) / SectorSize);
    const int z = static_cast<int>((position.z - start.z) / SectorSize);
    return x < SectorLineCount && z < SectorLineCount ? x + SectorLineCount * z : -1;
}

bool SectorManager::IsInActiveSector(const engine::Vector3& position) const
{
    // The viewer's sector is tested separately because it still counts as active while a refresh
    // has left the list empty.
    const int sector = GetSector(position);
    return sector != -1 && (sector == viewerSector || Contains(activeSectors, sector));
}

void SectorManager::GetSectorCoords(int sector, int& x, int& z) const
{
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

int SectorManager::SectorByCoords(int x, int z) const
{
    // Both coordinates are checked before combining: with 10 per line, column -1 of row 1 would
    // otherwise become 9, the far end of row 0.
    const bool inside = x >= 0 && x < SectorLineCount && z >= 0 && z < SectorLineCount;
    return inside ? x + SectorLineCount * z : -1;
}

float SectorManager::DistanceInSectors(int sector1, int sector2) const
{
    int x1, z1, x2, z2;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    // Straight-line distance in sector units: with 10 per line, sectors 0 and 11 are about 1.41
    // apart.
    return std::hypot(static_cast<float>(x1 - x2), static_cast<float>(z1 - z2));
}

engine::Vector3 SectorManager::GetSectorCenter(int sector) const
{
    int x, z;
    GetSectorCoords(sector, x, z);
    return StartPoint() + engine::Vector3((x + 0.5f) * SectorSize, 0.0f, (z + 0.5f) * SectorSize);
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const
{
    std::vector<int> around;
    AppendAroundSectors(centerSector, around);
    return around;
}

// Appends without clearing and skips sectors already listed, so overlapping blocks can be merged
// in one list. At the net's border the block shrinks, to 4 sectors in a corner; a centre outside
// the net adds nothing.
void SectorManager::AppendAroundSectors(int centerSector, std::vector<int>& out) const
{
    if (centerSector < 0 || centerSector > SectorLineCount * SectorLineCount - 1)
        return;
    int x, z;
    GetSectorCoords(centerSector, x, z);
    const auto add = [&out](int sector) {
        if (!Contains(out, sector))
            out.push_back(sector);
    };
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if ((dx != 0 || dz != 0) && SectorByCoords(x + dx, z + dz) != -1)
                add(SectorByCoords(x + dx, z + dz));
    add(centerSector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const
{
    std::vector<int> all;
    GetAllActiveSectorsNonAlloc(all);
    return all;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const
{
    // The caller's list is extended, not replaced. The viewer's sector is added on its own and may
    // therefore appear twice.
    listToFil.insert(listToFil.end(), activeSectors.begin(), activeSectors.end());
    listToFil.push_back(viewerSector);
}

void SectorManager::SectorStatusUpdate()
{
    engine::Transform* center = Center();
    if (!center)
        return; // nothing to track yet
    const engine::Vector3 position = center->Position();

    engine::Vector3 velocity = (position - dynamicWorldCenterOld) / sectorUpdateProc->DeltaTime();
    // Height is dropped because sectors divide only x and z, and a speed below VelocityEpsilon
    // counts as standing still.
    velocity.y = 0.0f;
    if (velocity.Magnitude() < VelocityEpsilon)
        velocity = engine::Vector3::Zero();
    dynamicCenterVelocity = velocity;
    // With a SectorUpdateTime of 2 and a factor of 0.1, a speed of 10 gives a period of 2 / (10 *
    // 0.1 + 1) = 1; at rest it is the full 2.
    const float speed = velocity.Magnitude();
    // The faster the centre, the sooner it may leave its block.
    sectorUpdateProc->SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    const int centerSector = GetSector(position);
    // An empty list forces a rebuild even in the same sector; that is how the block comes back
    // after a refresh.
    if (activeSectors.empty() || centerSector != viewerSector) {
        nextSectors.clear();
        AppendAroundSectors(centerSector, nextSectors);
        // Heading along +x from sector 52 with 10 per line, the block around 53 adds just 44, 54
        // and 64.
        if (speed > ExtraSectorsAtVelocity) {
            const engine::Vector3 direction = velocity.Normalized();
            int x, z;
            GetSectorCoords(centerSector, x, z);
            AppendAroundSectors(SectorByCoords(x + StepAlong(direction.x), z + StepAlong(direction.z)), nextSectors);
        }
        // Both differences need the old list, so they are taken before the swap. Listeners also
        // run before it and still see the previous viewer sector and active list through the
        // queries.
        Difference(nextSectors, activeSectors, activated);
        Difference(activeSectors, nextSectors, deactivated);
        // With a refresh pending the new sectors are not announced, since the step below
        // deactivates the whole list; the next update announces them.
        if (!refreshSectors)
            activateSectors.Invoke(activated);
        deactivateSectors.Invoke(deactivated);
        viewerSector = centerSector;
        // Swapping keeps the reserved storage of both lists in use; the old block stays in
        // nextSectors until the next rebuild clears it.
        std::swap(activeSectors, nextSectors);
    }
    if (refreshSectors) {
        refreshSectors = false;
        deactivateSectors.Invoke(activeSectors);
        activeSectors.clear();
    }
    // Stored last, as the velocity above needs the previous update's position.
    dynamicWorldCenterOld = position;
}

void SectorManager::Declare(engine::Declaration<SectorManager>& d)
{
    d.Field("SectorUpdateTime", &SectorManager::SectorUpdateTime)
        .Field("SectorUpdateTimeSpeedFactor", &SectorManager::SectorUpdateTimeSpeedFactor)
        .Field("SectorSize", &SectorManager::SectorSize)
        .Field("SectorLineCount", &SectorManager::SectorLineCount)
        .Field("IsDebug", &SectorManager::IsDebug);
}

} // namespace Game::GlobalComponent

ENGINE_REGISTER_TYPE(Game::GlobalComponent::SectorManager);
