/*
 * Builds one GLSL program and feeds its uniforms. The constructor looks up the locations once and
 * the setters write through them. glUniform calls act on the program that is current in the
 * context, so Use must come before the setters whenever another program has been bound. Values
 * stay in the program until overwritten, so light, camera and fog can serve many draws.
 */
#include "engine/render/LitShader.h"

#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

// The attribute locations are fixed here, so the vertex setup must use the same numbers. The world
// position is passed on for the fog distance.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;        // per instance, locations 3-6
layout(location = 7) in mat3 aNormalMatrix; // per instance, locations 7-9
layout(location = 10) in vec4 aColor;       // per instance
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
void main()
{
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, so each fragment rescales its own; a zero normal stays zero
// instead of dividing by zero, leaving just ambient light. Back faces flip the normal to be lit
// from their own side. With fog from 10 to 30, distance 15 mixes in 0.25 of the fog colour; an end
// not beyond the start gives a hard edge at the end distance.
const char* const FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uLit;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main()
{
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0);
    if (!gl_FrontFacing)
        n = -n;
    vec4 albedo = vColor * texture(uMainTex, vUv);
    if (!uLit) {
        fragColor = albedo;
        return;
    }
    vec3 light = uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    vec3 rgb = albedo.rgb * light;
    if (uFog) {
        float d = distance(vWorld, uCameraPosition);
        float f = uFogEnd > uFogStart ? clamp((d - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0)
                                      : (d >= uFogEnd ? 1.0 : 0.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

} // namespace

LitShader::LitShader()
{
    program = BuildShaderProgram(VertexSource, FragmentSource);
    // A name the program does not have yields -1, which glUniform ignores silently, so names here
    // and in the sources must change together.
    viewProjection = glGetUniformLocation(program, "uViewProjection");
    toLight = glGetUniformLocation(program, "uToLight");
    lightColor = glGetUniformLocation(program, "uLightColor");
    ambient = glGetUniformLocation(program, "uAmbient");
    mainTex = glGetUniformLocation(program, "uMainTex");
    lit = glGetUniformLocation(program, "uLit");
    fog = glGetUniformLocation(program, "uFog");
    fogColor = glGetUniformLocation(program, "uFogColor");
    fogStart = glGetUniformLocation(program, "uFogStart");
    fogEnd = glGetUniformLocation(program, "uFogEnd");
    cameraPosition = glGetUniformLocation(program, "uCameraPosition");
    // The sampler can be set only while the program is current. It reads texture unit 0, so the
    // main texture has to be bound there.
    glUseProgram(program);
    glUniform1i(mainTex, 0);
}

LitShader::~LitShader() { glDeleteProgram(program); }

void LitShader::Use() const { glUseProgram(program); }

void LitShader::SetLight(const Vector3& direction, const Color& light, const Color& ambientLight) const
{
    // The shader takes the dot product as a cosine, so a longer vector would brighten the surface.
    const Vector3 d = direction.Normalized();
    glUniform3f(toLight, d.x, d.y, d.z);
    glUniform3f(lightColor, light.r, light.g, light.b);
    glUniform3f(ambient, ambientLight.r, ambientLight.g, ambientLight.b);
}

void LitShader::SetViewProjection(const Matrix4x4& m) const
{
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, m.data());
}

void LitShader::SetLit(bool value) const { glUniform1i(lit, value ? 1 : 0); }

void LitShader::SetFog(bool enabled, const Color& c, float start, float end, const Vector3& camera) const
{
    glUniform1i(fog, enabled ? 1 : 0);
    glUniform3f(fogColor, c.r, c.g, c.b);
    glUniform1f(fogStart, start);
    glUniform1f(fogEnd, end);
    glUniform3f(cameraPosition, camera.x, camera.y, camera.z);
}

} // namespace engine
