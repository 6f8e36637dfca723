#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The one shader program of the renderer: a colour (times a texture) lit by one directional light and an
// ambient term, then faded into linear distance fog; unlit surfaces show the colour as it is. Every draw is
// instanced: the model matrix, its normal matrix and the colour come per instance (InstanceBuffer's
// attributes). Needs a current GL context from construction to destruction.
class LitShader {
public:
    LitShader();  // throws std::runtime_error with the compiler's log when the program does not build
    ~LitShader();
    LitShader(const LitShader&) = delete;
    LitShader& operator=(const LitShader&) = delete;

    void Use() const;
    // `toLight` points from the surfaces towards the light.
    void SetLight(const Vector3& toLight, const Color& light, const Color& ambient) const;
    void SetViewProjection(const Matrix4x4& viewProjection) const;
    void SetLit(bool lit) const;
    // Fog by distance from the camera's position.
    void SetFog(bool enabled, const Color& color, float start, float end, const Vector3& cameraPosition) const;

private:
    unsigned program = 0;
    int viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, mainTex = -1, lit = -1, fog = -1,
        fogColor = -1, fogStart = -1, fogEnd = -1, cameraPosition = -1;
};

} // namespace engine
