#pragma once

#include "engine/core/EnumNames.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// The built-in shapes, centred on the origin: Box 1x1x1; Sphere diameter 1; Capsule and Cylinder diameter 1
// and height 2 along y; Plane 10x10 in x and z facing up; Quad 1x1 in x and y facing -z (towards a camera
// that looks along +z).
ENGINE_ENUM(PrimitiveType, Box, Sphere, Capsule, Cylinder, Plane, Quad);

class PrimitiveMesh {
public:
    // A new mesh of that shape, for code that changes it.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // One mesh per shape shared by everything that draws the shape unchanged.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
};

} // namespace engine
