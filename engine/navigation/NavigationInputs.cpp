/*
 * Gathers the geometry a navigation mesh is built from: world-space triangles with an area each,
 * their bounds, area volumes, and hashes of the inputs and settings. Collect visits the colliders,
 * passes over those that are disabled, attached to a rigidbody or in another scene, and splits the
 * rest: triggers can become volumes, solid ones on walkable layers become triangles. Both take
 * their shape from LocalTriangles and feed HashShape. Anything new that affects the result must be
 * hashed too, or a change in it leaves the hashes as they were.
 */
#include "engine/navigation/internal/NavigationInputs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavigationModifier.h"
#include "engine/navigation/internal/Hash.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr float Pi = 3.14159265358979f;
// Rounds of a sphere or a capsule's caps, and the segments of each round.
constexpr int Rings = 6;
constexpr int Segments = 12;

using Triangle = std::array<Vector3, 3>;

Vector3 Cross(const Vector3& a, const Vector3& b) { return Vector3::Cross(a, b); }

// Turns each triangle of a convex shape to face away from its centre, the winding the mesh colliders use.
void FaceOutwards(std::vector<Triangle>& triangles, const Vector3& centre)
{
    for (Triangle& t : triangles) {
        // Compares the normal with the direction from the shape's centre to the triangle's. This
        // works only for a convex shape with `centre` inside it, and lets the builders below list
        // corners in either winding.
        const Vector3 normal = Cross(t[1] - t[0], t[2] - t[0]);
        if (Vector3::Dot(normal, (t[0] + t[1] + t[2]) / 3.0f - centre) < 0.0f)
            std::swap(t[1], t[2]);
    }
}

// The corners must go round the outline in order, as the quad is cut along the diagonal from `a`
// to `c`.
void AddQuad(std::vector<Triangle>& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

std::vector<Triangle> BoxTriangles(const Vector3& centre, const Vector3& size)
{
    const Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 of `i` choose the positive side in x, y and z: corner 5 is (+x, -y, +z).
    auto corner = [&](int i) {
        return centre + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    std::vector<Triangle> out;
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : Faces)
        AddQuad(out, corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]));
    FaceOutwards(out, centre);
    return out;
}

// A sphere of `radius` whose upper half is lifted and lower half lowered by `stretch` along `axis`: a capsule,
// or a sphere when `stretch` is 0.
std::vector<Triangle> RoundTriangles(const Vector3& centre, float radius, float stretch, int axis)
{
    // Ring 0 is the pole on the positive side of the axis and ring 6 the opposite one. A capsule
    // of height 2 and radius 0.5 has a stretch of 0.5, so its poles lie at 0.5 + 0.5 = 1 and -0.5
    // - 0.5 = -1.
    auto point = [&](int ring, int segment) {
        const float polar = Pi * static_cast<float>(ring) / Rings;
        const float around = 2.0f * Pi * static_cast<float>(segment) / Segments;
        const float along = std::cos(polar) * radius + (ring <= Rings / 2 ? stretch : -stretch);
        const float a = std::sin(polar) * radius * std::cos(around), b = std::sin(polar) * radius * std::sin(around);
        const Vector3 local = axis == 0 ? Vector3(along, a, b) : axis == 2 ? Vector3(a, b, along) : Vector3(a, along, b);
        return centre + local;
    };
    std::vector<Triangle> out;
    for (int ring = 0; ring < Rings; ++ring)
        for (int s = 0; s < Segments; ++s) {
            const Vector3 a = point(ring, s), b = point(ring, s + 1), c = point(ring + 1, s + 1), d = point(ring + 1, s);
            // At a pole two corners of the quad fall together, so only the triangle that has an
            // area is added.
            if (ring == 0)
                out.push_back({a, c, d});
            else if (ring == Rings - 1)
                out.push_back({a, b, c});
            else
                AddQuad(out, a, b, c, d);
        }
    FaceOutwards(out, centre);
    return out;
}

// The shape's triangles in the collider's own frame, before its object's scale.
std::vector<Triangle> LocalTriangles(const ColliderShape& shape)
{
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return BoxTriangles(shape.center, shape.size);
    case ColliderShape::Kind::Sphere:
        return RoundTriangles(shape.center, shape.radius, 0.0f, 1);
    case ColliderShape::Kind::Capsule:
        // A capsule no taller than twice its radius gets no stretch and becomes a sphere.
        return RoundTriangles(shape.center, shape.radius, std::max(0.0f, shape.height * 0.5f - shape.radius),
                              std::clamp(shape.direction, 0, 2));
    case ColliderShape::Kind::Mesh:
        break;
    }
    std::vector<Triangle> out;
    // Mesh vertices are a plain list, three to a triangle with no index. One or two left over are
    // ignored, and a null list gives no triangles.
    if (shape.vertices)
        for (std::size_t i = 0; i + 2 < shape.vertices->size(); i += 3)
            out.push_back({(*shape.vertices)[i], (*shape.vertices)[i + 1], (*shape.vertices)[i + 2]});
    return out;
}

void HashShape(NavigationHasher& h, const ColliderShape& shape, const Matrix4x4& pose, int layer, int area)
{
    h.Add(static_cast<int>(shape.kind));
    for (float v : {shape.center.x, shape.center.y, shape.center.z, shape.size.x, shape.size.y, shape.size.z,
                    shape.radius, shape.height})
        h.Add(v);
    h.Add(shape.direction);
    if (shape.kind == ColliderShape::Kind::Mesh && shape.vertices)
        for (const Vector3& v : *shape.vertices)
            for (float c : {v.x, v.y, v.z})
                h.Add(c);
    for (int i = 0; i < 16; ++i)
        h.Add(pose.data()[i]);
    h.Add(layer);
    h.Add(area);
}

// The area a walkable surface of `object` is baked as: its modifier's, else the first. A modifier naming no
// area of the settings is reported once, in `reported`.
int SurfaceArea(const GameObject& object, const NavigationSettings& settings,
                std::vector<const NavigationModifier*>& reported)
{
    const NavigationModifier* modifier = object.GetComponentInParent<NavigationModifier>(true);
    if (!modifier)
        return 0;
    const int area = settings.AreaFromName(modifier->area);
    if (area >= 0)
        return area;
    // Keyed by modifier, so one that stands above 50 colliders warns once in a Collect, not 50
    // times.
    if (std::find(reported.begin(), reported.end(), modifier) == reported.end()) {
        reported.push_back(modifier);
        Log::Warning("Navigation modifier of '{}' names the area \"{}\", which the navigation settings do not have; "
                     "its surfaces are baked as the first area", modifier->gameObject().Name(), modifier->area);
    }
    return 0;
}

} // namespace

NavigationInputs NavigationInputs::Collect(Scene scene, const NavigationSettings& settings)
{
    NavigationInputs in;
    const int walkable = settings.WalkableLayerMask();
    const float walkableCos = std::cos(settings.agentSlope * Pi / 180.0f);
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // Starting inside out lets the first point set both ends. Without any triangle the bounds stay
    // that way, with the minimum above the maximum.
    in.boundsMin = Vector3(Inf, Inf, Inf);
    in.boundsMax = Vector3(-Inf, -Inf, -Inf);
    NavigationHasher hash;
    std::vector<const NavigationModifier*> reportedModifiers;
    for (const Collider* collider : FindObjectsOfType<Collider>()) {
        const GameObject& object = collider->gameObject();
        if (!collider->Enabled() || collider->AttachedRigidbody() || (scene.IsValid() && object.GetScene() != scene))
            continue;
        const int layer = object.Layer();
        if (layer < 0 || layer >= 32)
            continue; // a layer name the table does not know: on no walkable layer and in no volume
        const ColliderShape shape = collider->Shape();
        const Matrix4x4 pose = collider->transform().LocalToWorldMatrix();
        if (collider->IsTrigger()) {
            // The first entry whose layer matches decides, and the break keeps a trigger to one
            // volume. Triggers add no triangles, whether or not an entry matches.
            for (const NavigationSettings::AreaVolume& v : settings.areaVolumes) {
                if (Layers::NameToLayer(v.layer) != layer)
                    continue;
                AreaVolumeShape volume;
                volume.area = settings.AreaFromName(v.area);
                volume.minY = Inf, volume.maxY = -Inf;
                // The footprint of the shape's box, turned and scaled with its object.
                std::vector<Vector3> corners;
                for (const Triangle& t : LocalTriangles(shape))
                    for (const Vector3& p : t) {
                        const Vector3 w = pose.MultiplyPoint3x4(p);
                        volume.minY = std::min(volume.minY, w.y), volume.maxY = std::max(volume.maxY, w.y);
                        corners.push_back(w);
                    }
                if (corners.empty())
                    break;
                Vector3 low = corners[0], high = corners[0];
                for (const Vector3& c : corners)
                    low = Vector3::Min(low, c), high = Vector3::Max(high, c);
                // The corners run in order round an axis-aligned rectangle, with y left at 0
                // because minY and maxY hold the height range. A 2 by 2 box turned 45 degrees
                // about y gets one about 2.83 wide.
                volume.footprint = {low.x, 0, low.z, low.x, 0, high.z, high.x, 0, high.z, high.x, 0, low.z};
                // What lies under the volume down to a standing agent's height below it is in the area.
                volume.minY -= settings.agentHeight;
                // A trigger reaching from y 1 to 3 with an agent 2 high is stored as -1 to 3.
                in.volumes.push_back(std::move(volume));
                HashShape(hash, shape, pose, layer, in.volumes.back().area);
                break;
            }
            continue;
        }
        if (!(walkable & (1 << layer)))
            continue;
        const int area = SurfaceArea(object, settings, reportedModifiers);
        HashShape(hash, shape, pose, layer, area);
        // A mirroring scale such as (-1, 1, 1) reverses the winding. Swapping two corners restores
        // it, so a floor's normal still points up and the slope test below holds.
        const bool mirrored = pose.Determinant() < 0.0f;
        for (Triangle t : LocalTriangles(shape)) {
            for (Vector3& p : t)
                p = pose.MultiplyPoint3x4(p);
            if (mirrored)
                std::swap(t[1], t[2]);
            const Vector3 normal = Cross(t[1] - t[0], t[2] - t[0]);
            const float length = normal.Magnitude();
            // The negated comparison skips NaN as well as zero area. It comes before the
            // insertions, so vertices, triangles and areas stay in step.
            if (!(length > 0.0f) || !std::isfinite(length))
                continue;
            // Vertices are not shared between triangles, so the fifth triangle has the indices 12,
            // 13 and 14.
            const int first = static_cast<int>(in.vertices.size() / 3);
            for (const Vector3& p : t) {
                in.vertices.insert(in.vertices.end(), {p.x, p.y, p.z});
                in.boundsMin = Vector3::Min(in.boundsMin, p);
                in.boundsMax = Vector3::Max(in.boundsMax, p);
            }
            in.triangles.insert(in.triangles.end(), {first, first + 1, first + 2});
            // 0 marks a surface that is not walkable, so areas are stored one higher: area 0 as 1.
            // With a slope limit of 45 degrees the threshold is about 0.707: a flat floor has 1
            // and passes, while a 60 degree slope has 0.5 and gets 0. Such steep triangles still
            // stay in the geometry and the bounds.
            in.triangleAreas.push_back(normal.y / length > walkableCos ? static_cast<unsigned char>(area + 1) : 0);
        }
    }
    in.inputHash = hash.Value();
    in.settingsHash = settings.Hash();
    return in;
}

} // namespace engine::detail
