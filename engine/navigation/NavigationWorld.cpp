/*
 * Keeps the navigation mesh of the active scene and moves the agents over it. The mesh is loaded
 * from a cache file or baked, and then each step carves obstacles into it, hands the agents'
 * requests to the Detour crowd, updates the crowd and copies the results to the transforms. Agents
 * and obstacles are listed as raw pointers, and each holds a pointer back to the world and a
 * handle (crowdIndex, carved) that means something for one mesh only. Whatever replaces the mesh
 * must therefore clear those handles first. The helpers of Step use the mesh without checking it,
 * because Step has made sure of it.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/internal/NavigationCache.h"
#include "engine/navigation/internal/NavigationInputs.h"
#include "engine/navigation/internal/NavigationMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// How far from an agent's object the mesh is looked for when it is placed.
const Vector3 PlacementReach(2.0f, 4.0f, 2.0f);
// An agent whose object moved farther than this in one step is placed afresh rather than slid along the mesh.
constexpr float JumpDistance = 2.0f;
// Turns of an obstacle that count as moving, in degrees.
constexpr float ObstacleTurnThreshold = 2.0f;

template <typename T>
void SwapRemove(std::vector<T*>& list, T* item)
{
    // The last entry fills the gap, so the order of the list is not kept: taking B out of A, B, C,
    // D leaves A, D, C. An item that is not listed changes nothing.
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

float Yaw(const Transform& t) { return t.EulerAngles().y; }

} // namespace

NavigationWorld::NavigationWorld() : settings(NavigationSettings::LoadDefault())
{
    // Room for a city's walkers and a crowd's fighters, so agents enabled in play grow nothing.
    constexpr std::size_t AgentsRoom = 256;
    agents.reserve(AgentsRoom);
}

NavigationWorld::~NavigationWorld()
{
    // The components are not owned here and may outlive the world, so they must keep neither the
    // pointer to it nor a handle into its mesh.
    for (NavigationAgent* agent : agents)
        agent->world = nullptr, agent->crowdIndex = -1;
    for (NavigationObstacle* obstacle : obstacles)
        obstacle->world = nullptr, obstacle->carved = 0;
}

NavigationWorld* NavigationWorld::Find()
{
    // Agents and obstacles keep their world; only enabling and the static queries look for it.
    return Runtime::Exists() ? Runtime::Current().FindSystem<NavigationWorld>() : nullptr;
}

NavigationWorld& NavigationWorld::Current()
{
    if (NavigationWorld* world = Find())
        return *world;
    return Runtime::Current().AddSystem(std::make_unique<NavigationWorld>(), Phases);
}

std::filesystem::path NavigationWorld::CommittedCacheFile(const std::string& scene)
{
    return Paths::DataDirectory() / "Navigation" / (scene + ".bin");
}

std::filesystem::path NavigationWorld::BakedCacheFile(const std::string& scene)
{
    const std::filesystem::path save = Paths::SaveDirectory();
    // An empty path stands for "no place to save": FromCache skips it and Build does not write to
    // it.
    return save.empty() ? save : save / "Navigation" / (scene + ".bin");
}

void NavigationWorld::RunPhase(FramePhase) { Step(Time::DeltaTime()); }

// Clears only the flag. The old mesh stays, so the agents' crowd indices still fit it until Build
// replaces both together.
void NavigationWorld::OnSceneLoaded(Scene)
{
    // The mesh is of the active scene; a new one is made when it is next needed.
    if (built && SceneManager::GetActiveScene().Handle() != meshScene)
        built = false;
}

// The flag decides, not the pointer: a scene that gives no mesh leaves the pointer null with
// `built` set, and is not baked again at every call. Comparing the handle catches a change of
// active scene that came without a load.
detail::NavigationMesh* NavigationWorld::Mesh()
{
    if (!built || SceneManager::GetActiveScene().Handle() != meshScene)
        Build(true, BakeThreads);
    return mesh.get();
}

// Goes around the cache files both ways: none is read and the result is not written, so WriteCache
// has to be called to keep it.
void NavigationWorld::Rebake(int threads) { Build(false, threads); }

std::optional<detail::NavigationCache> NavigationWorld::ReadMatching(const std::filesystem::path& file,
                                                                     std::uint64_t hash, bool headerOnly,
                                                                     std::string& why) const
{
    std::optional<detail::NavigationCache> cache;
    if (const auto bytes = detail::NavigationCache::LoadFile(file, why))
        cache = detail::NavigationCache::Read(*bytes, settings.tileSize, why, headerOnly);
    // Settings are compared before colliders, so when both differ `why` names the settings. When
    // the file could not be read, `why` stays as the reader left it.
    if (cache && cache->settingsHash != settings.Hash())
        cache.reset(), why = "was baked with other settings";
    else if (cache && cache->inputHash != hash)
        cache.reset(), why = "is stale: the scene's colliders have changed since it was baked";
    return cache;
}

bool NavigationWorld::CacheMatches(const std::filesystem::path& file, std::string& why) const
{
    // Collects the colliders anew instead of using the inputHash member, so the answer fits the
    // scene as it is now and needs no mesh built.
    const auto inputs = detail::NavigationInputs::Collect(SceneManager::GetActiveScene(), settings);
    return ReadMatching(file, inputs.inputHash, true, why).has_value();
}

std::optional<detail::BakedTiles> NavigationWorld::FromCache(const std::string& scene, std::uint64_t hash,
                                                             std::string& why) const
{
    const std::filesystem::path committed = CommittedCacheFile(scene);
    // The committed file goes first and wins when both match. A missing file under the save
    // directory is passed over without a reason, as that is the normal state before the first
    // bake.
    for (const std::filesystem::path& file : {committed, BakedCacheFile(scene)}) {
        if (file.empty() || (file != committed && !std::filesystem::exists(file)))
            continue;
        std::string reason;
        if (auto cache = ReadMatching(file, hash, false, reason))
            return std::move(cache->tiles);
        // Only the committed file's reason reaches the caller's log line.
        if (file == committed)
            why = committed.string() + " " + (std::filesystem::exists(committed) ? reason : "is missing");
    }
    return std::nullopt;
}

void NavigationWorld::Build(bool useCache, int threads)
{
    // Must come before the mesh is reset, because UnplaceAgent takes each agent out of the old
    // mesh's crowd.
    for (NavigationAgent* agent : agents)
        UnplaceAgent(*agent);
    // The holes vanish with the old mesh, so forgetting the handles is enough; UpdateObstacles
    // carves them into the new one at the next step.
    for (NavigationObstacle* obstacle : obstacles)
        obstacle->carved = 0;
    mesh.reset();
    built = true;
    const Scene scene = SceneManager::GetActiveScene();
    meshScene = scene.Handle();
    const detail::NavigationInputs inputs = detail::NavigationInputs::Collect(scene, settings);
    inputHash = inputs.inputHash;
    const std::string& name = scene.IsValid() ? scene.Name() : std::string();
    // Cache files are found by scene name, so a scene without a name, or one SceneExists does not
    // know, is baked with no cache and no log line.
    const bool sceneFile = !name.empty() && SceneManager::SceneExists(name);

    std::string why;
    std::optional<detail::BakedTiles> baked;
    if (useCache && sceneFile)
        baked = FromCache(name, inputs.inputHash, why);
    std::string refused;
    // Reads `baked` at the time of the call, so it serves the cached tiles and the fresh ones
    // alike. A failed load resets the mesh, so a mesh that is not null has been loaded.
    auto loaded = [&] {
        mesh = std::make_unique<detail::NavigationMesh>(settings);
        if (mesh->Load(*baked, threads, refused))
            return true;
        mesh.reset();
        return false;
    };
    // A cache whose hashes match can still be refused by the mesh. Emptying `baked` then leads
    // into the bake below, with the refusal as the reason logged.
    if (baked && !inputs.Empty() && !loaded())
        why = "the cache of \"" + name + "\" cannot be used: " + refused, baked.reset();
    if (!baked) {
        if (sceneFile && useCache)
            Log::Info("navigation: {}; baking \"{}\" afresh", why, name);
        baked = detail::BakeTiles(inputs, settings, threads);
        if (sceneFile && useCache) {
            std::string failure;
            const std::filesystem::path file = BakedCacheFile(name);
            // A failed write costs only a warning: the tiles in memory are still used, and the
            // scene is baked again when it is next loaded without a matching cache.
            if (!file.empty() && !detail::NavigationCache{settings.Hash(), inputHash, *baked}.SaveFile(file, failure))
                Log::Warning("navigation: the baked mesh of \"{}\" cannot be written to {}: {}", name, file.string(),
                             failure);
        }
        if (!inputs.Empty() && !loaded())
            Log::Error("navigation: the baked mesh of \"{}\" cannot be loaded: {}", name, refused);
    }
    // `baked` is set on both ways here. It is moved only now because loaded() reads it, and it is
    // kept so that WriteCache can store the tiles without another bake.
    tiles = std::make_unique<detail::BakedTiles>(std::move(*baked));
    if (!mesh)
        return;
    // The new crowd entries have no target. A request not taken yet is still pending and is served
    // in the next step.
    for (NavigationAgent* agent : agents)
        PlaceAgent(*agent, agent->transform().Position());
}

bool NavigationWorld::WriteCache(const std::filesystem::path& file, std::string& why)
{
    // Mesh() builds when needed, so the tiles and inputHash used below belong to the active scene.
    // A null mesh alone is no refusal: tiles that hold layers can still be written.
    if (!Mesh() && (!tiles || tiles->layers.empty())) {
        why = "the scene has nothing to walk on";
        return false;
    }
    return detail::NavigationCache{settings.Hash(), inputHash, *tiles}.SaveFile(file, why);
}

// Agents.

void NavigationWorld::AddAgent(NavigationAgent& agent)
{
    agent.world = this;
    // An agent must be listed once only: SwapRemove takes out a single entry, and a second would
    // be left pointing at a removed agent.
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end())
        agents.push_back(&agent);
    // If Mesh() had to build, Build has placed this agent already. PlaceAgent takes it out of the
    // crowd before adding it, so it still holds one entry.
    if (Mesh())
        PlaceAgent(agent, agent.transform().Position());
}

void NavigationWorld::RemoveAgent(NavigationAgent& agent)
{
    UnplaceAgent(agent);
    SwapRemove(agents, &agent);
    agent.world = nullptr;
}

namespace {

// The ranges grow with the agent: a radius of 0.4 looks 4.8 units around for neighbours and 12
// ahead to shorten its path. maxSpeed is passed apart from agent.speed so that TakeRequests can
// hold an agent with 0. Without avoidance the agent neither steers round others nor keeps apart
// from them, and obstacleAvoidanceType is then not used.
dtCrowdAgentParams ParamsOf(const NavigationAgent& agent, float maxSpeed, int filterSlot)
{
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = agent.radius * 12.0f;
    p.pathOptimizationRange = agent.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.avoidance != NavigationAvoidance::None)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(agent.avoidance);
    p.queryFilterType = static_cast<unsigned char>(filterSlot);
    return p;
}

} // namespace

// Fails with crowdIndex at -1 when there is no mesh, no point in reach on the areas the agent may
// use, or no room in the crowd. Step passes over such an agent and does not try again.
bool NavigationWorld::PlaceAgent(NavigationAgent& agent, const Vector3& position)
{
    UnplaceAgent(agent);
    if (!mesh)
        return false;
    Vector3 nearest;
    if (!mesh->Nearest(position, PlacementReach, agent.areaMask, nearest))
        return false;
    const float at[3] = {nearest.x, nearest.y, nearest.z};
    const dtCrowdAgentParams params = ParamsOf(agent, agent.speed, mesh->FilterSlot(agent.areaMask));
    agent.crowdIndex = mesh->Crowd().addAgent(at, &params);
    if (agent.crowdIndex < 0)
        return false;
    // With updatePosition off something else drives the object, so it is left where it is and only
    // the crowd's agent is put on the mesh.
    if (agent.updatePosition)
        agent.transform().SetPosition(nearest);
    return true;
}

void NavigationWorld::UnplaceAgent(NavigationAgent& agent)
{
    // The crowd gives freed slots to later agents, so an index kept after this would point at
    // someone else. Calling it for an agent that is not placed does nothing.
    if (mesh && agent.crowdIndex >= 0)
        mesh->Crowd().removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
}

void NavigationWorld::TakeRequests()
{
    dtCrowd& crowd = mesh->Crowd();
    for (NavigationAgent* agent : agents) {
        if (agent->crowdIndex < 0)
            continue;
        dtCrowdAgent* ag = crowd.getEditableAgent(agent->crowdIndex);
        const dtQueryFilter* filter = crowd.getFilter(ag->params.queryFilterType);
        if (!agent->updatePosition) {
            const Vector3 p = agent->transform().Position();
            // An object that jumped is placed afresh where it landed; one that left the mesh (a car off the
            // road) keeps its agent on it, sliding along the edge nearest to it, until it comes back.
            Vector3 landing;
            // With the limit at 2, an object 1.5 away from its agent pulls it along the surface,
            // and one 3 away gets it placed anew. If no mesh lies near the landing point, the
            // agent slides as well.
            if (Vector3::Distance(p, detail::NavigationMesh::ToVector(ag->npos)) > JumpDistance &&
                mesh->Nearest(p, PlacementReach, agent->areaMask, landing)) {
                if (!PlaceAgent(*agent, p))
                    continue;
                // Placing frees the old slot and may return another, so the pointer has to be
                // fetched again.
                ag = crowd.getEditableAgent(agent->crowdIndex);
            } else if (ag->state == DT_CROWDAGENT_STATE_WALKING) {
                const float at[3] = {p.x, p.y, p.z};
                // Moves the corridor's start along the surface and copies the point it reached, so
                // the coming crowd update starts from the object's place and the path stays joined
                // to it.
                ag->corridor.movePosition(at, &mesh->Query(), filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
        }
        // Each request is taken once. Agents skipped above keep theirs until they are placed.
        const NavigationAgent::Request request = std::exchange(agent->request, NavigationAgent::Request::None);
        // The path is searched at once from the polygon the agent stands on, and then goes through
        // the same steps as a ready-made path.
        if (request == NavigationAgent::Request::Destination)
            mesh->CalculatePath(ag->corridor.getFirstPoly(), detail::NavigationMesh::ToVector(ag->npos),
                                agent->destination, agent->areaMask, agent->requestedPath);
        if (request == NavigationAgent::Request::Destination || request == NavigationAgent::Request::Path) {
            const NavigationPath& path = agent->requestedPath;
            const auto& polygons = detail::NavigationMesh::Polygons(path);
            agent->pathStatus = path.Status();
            if (path.Status() == NavigationPathStatus::PathInvalid || polygons.empty()) {
                crowd.resetMoveTarget(agent->crowdIndex);
            } else {
                const Vector3 end = detail::NavigationMesh::End(path);
                const float target[3] = {end.x, end.y, end.z};
                // The whole path is set directly instead of through the crowd's own target
                // request, which would search over several updates. The target fields have to
                // agree with it: valid, no replanning and no query pending, or the crowd would not
                // follow this corridor.
                ag->corridor.setCorridor(target, polygons.data(), static_cast<int>(polygons.size()));
                ag->targetRef = polygons.back();
                dtVcopy(ag->targetPos, target);
                ag->targetState = DT_CROWDAGENT_TARGET_VALID;
                ag->targetReplan = false;
                ag->targetReplanTime = 0.0f;
                ag->targetPathqRef = DT_PATHQ_INVALID;
                // The destination becomes the point where the path ends, which need not be the one
                // asked for.
                agent->destination = end;
                // Without this the test below would use the distance left on the old path: 0.1
                // left with a stopping distance of 1 would hold the agent before it started.
                agent->remaining = std::numeric_limits<float>::infinity(); // measured after this step
            }
        } else if (request == NavigationAgent::Request::Reset) {
            crowd.resetMoveTarget(agent->crowdIndex);
            agent->pathStatus = NavigationPathStatus::PathInvalid;
        }
        // `remaining` comes from the last WriteBack. Holding the agent by speed 0 keeps its path,
        // so it goes on once `stopped` is cleared. A stoppingDistance of 0 turns this off.
        const bool arrived = agent->stoppingDistance > 0.0f && agent->HasPath() && agent->remaining <= agent->stoppingDistance;
        const dtCrowdAgentParams params =
            ParamsOf(*agent, agent->stopped || arrived ? 0.0f : agent->speed, ag->params.queryFilterType);
        // Sent every step, so changes to radius, speed or avoidance take effect. The filter slot
        // is passed on as it was; PlaceAgent is what picks it from the area mask.
        crowd.updateAgentParameters(agent->crowdIndex, &params);
    }
}

void NavigationWorld::WriteBack(float dt)
{
    dtCrowd& crowd = mesh->Crowd();
    for (NavigationAgent* agent : agents) {
        if (agent->crowdIndex < 0)
            continue;
        const dtCrowdAgent* ag = crowd.getAgent(agent->crowdIndex);
        const Vector3 at = detail::NavigationMesh::ToVector(ag->npos);
        float remaining = 0.0f;
        Vector3 from = at;
        // The crowd knows only the next few corners. If the last is not the end of the path, the
        // straight line from it to the target is added, so a long winding path reads shorter than
        // it is. Corners 3 and 2 apart with the target 10 beyond give 15; no corners give 0.
        for (int i = 0; i < ag->ncorners; ++i) {
            const Vector3 corner = detail::NavigationMesh::ToVector(&ag->cornerVerts[i * 3]);
            remaining += Vector3::Distance(from, corner);
            from = corner;
        }
        if (ag->ncorners > 0 && !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
            remaining += Vector3::Distance(from, detail::NavigationMesh::ToVector(ag->targetPos));
        agent->remaining = remaining;
        Transform& t = agent->transform();
        if (agent->updatePosition)
            t.SetPosition(at);
        const Vector3 v(ag->vel[0], 0.0f, ag->vel[2]);
        // Below a speed of 0.01 the direction is mostly noise, so the heading is kept.
        if (agent->updateRotation && v.SqrMagnitude() > 1e-4f) {
            // Measured from +z towards +x: a velocity of (1, 0, 0) gives 90 degrees.
            const float heading = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
            const Vector3 euler = t.EulerAngles();
            t.SetEulerAngles({euler.x, Mathf::MoveTowardsAngle(euler.y, heading, agent->angularSpeed * dt), euler.z});
        }
    }
}

// Obstacles.

void NavigationWorld::AddObstacle(NavigationObstacle& obstacle)
{
    obstacle.world = this;
    obstacle.carved = 0;
    // Time standing still counts from here, so an obstacle that carves only when stationary waits
    // its full time after being added.
    obstacle.stillTime = 0.0f;
    obstacle.lastCenter = obstacle.transform().TransformPoint(obstacle.center);
    obstacle.lastYaw = Yaw(obstacle.transform());
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) == obstacles.end())
        obstacles.push_back(&obstacle);
}

void NavigationWorld::RemoveObstacle(NavigationObstacle& obstacle)
{
    Uncarve(obstacle);
    SwapRemove(obstacles, &obstacle);
    obstacle.world = nullptr;
}

void NavigationWorld::Uncarve(NavigationObstacle& obstacle)
{
    // Zero means "not carved", so calling this twice is harmless.
    if (mesh && obstacle.carved)
        mesh->Remove(obstacle.carved);
    obstacle.carved = 0;
}

void NavigationWorld::UpdateObstacles(float dt)
{
    for (NavigationObstacle* obstacle : obstacles) {
        const Transform& t = obstacle->transform();
        const Vector3 centre = t.TransformPoint(obstacle->center);
        const float yaw = Yaw(t);
        const float threshold = obstacle->carvingMoveThreshold;
        // lastCenter follows only when the threshold is passed, so slow creeping adds up: with a
        // threshold of 0.1, steps of 0.04 count as a move at the third.
        if (Vector3::Distance(centre, obstacle->lastCenter) > threshold ||
            std::abs(Mathf::DeltaAngle(yaw, obstacle->lastYaw)) > ObstacleTurnThreshold) {
            obstacle->lastCenter = centre;
            obstacle->lastYaw = yaw;
            obstacle->stillTime = 0.0f;
        } else {
            obstacle->stillTime += dt;
        }
        const bool wanted = obstacle->carving &&
                            (!obstacle->carveOnlyStationary || obstacle->stillTime >= obstacle->carvingTimeToStationary);
        // Compared with the pose the hole was cut at, not the last one seen. It means something
        // only while the obstacle is carved.
        const bool displaced = Vector3::Distance(centre, obstacle->carvedCenter) > threshold ||
                               std::abs(Mathf::DeltaAngle(yaw, obstacle->carvedYaw)) > ObstacleTurnThreshold;
        // A displaced obstacle that is still wanted goes on below and is carved at its new pose in
        // the same step.
        if (obstacle->carved && (!wanted || displaced))
            Uncarve(*obstacle);
        if (obstacle->carved || !wanted)
            continue;
        // Widened by the agents' radius and reaching down an agent's height, so it cuts the ground it stands on.
        const Vector3 scale = t.LossyScale();
        // Absolute values, since a mirrored object has a negative scale.
        const Vector3 size(std::abs(obstacle->size.x * scale.x), std::abs(obstacle->size.y * scale.y),
                           std::abs(obstacle->size.z * scale.z));
        const float r = settings.agentRadius, reach = settings.agentHeight;
        // Both shapes keep the top and lower the bottom by `reach`. A box of height 2 centred at
        // 1, with a reach of 2, gets centre 0 and half height 2, so it spans -2 to 2. The cylinder
        // is given by its base and full height, and size.x is its diameter. Only yaw turns the
        // box; tilt is ignored.
        if (obstacle->shape == NavigationObstacleShape::Box)
            obstacle->carved = mesh->AddBox(centre - Vector3(0, reach * 0.5f, 0),
                                            Vector3(size.x * 0.5f + r, (size.y + reach) * 0.5f, size.z * 0.5f + r),
                                            yaw * Mathf::Deg2Rad);
        else
            obstacle->carved = mesh->AddCylinder(centre - Vector3(0, size.y * 0.5f + reach, 0), size.x * 0.5f + r,
                                                 size.y + reach);
        obstacle->carvedCenter = centre;
        obstacle->carvedYaw = yaw;
    }
}

void NavigationWorld::Step(float dt)
{
    if (!Mesh())
        return;
    // The order matters: tiles are rebuilt before paths are searched, so a new path respects this
    // step's holes, and requests are taken before the crowd update, so agents act on them in the
    // same step.
    UpdateObstacles(dt);
    mesh->UpdateTiles();
    TakeRequests();
    mesh->Crowd().update(dt, nullptr);
    WriteBack(dt);
}

} // namespace engine
