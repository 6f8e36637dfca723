#include "engine/render/LitShader.h"

#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {

const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main()
{
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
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
    vec4 albedo = uColor * texture(uMainTex, vUv);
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
    viewProjection = glGetUniformLocation(program, "uViewProjection");
    model = glGetUniformLocation(program, "uModel");
    normalMatrix = glGetUniformLocation(program, "uNormalMatrix");
    color = glGetUniformLocation(program, "uColor");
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
    glUseProgram(program);
    glUniform1i(mainTex, 0);
}

LitShader::~LitShader() { glDeleteProgram(program); }

void LitShader::Use() const { glUseProgram(program); }

void LitShader::SetLight(const Vector3& direction, const Color& light, const Color& ambientLight) const
{
    const Vector3 d = direction.Normalized();
    glUniform3f(toLight, d.x, d.y, d.z);
    glUniform3f(lightColor, light.r, light.g, light.b);
    glUniform3f(ambient, ambientLight.r, ambientLight.g, ambientLight.b);
}

void LitShader::SetViewProjection(const Matrix4x4& m) const
{
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, m.data());
}

void LitShader::SetModel(const Matrix4x4& m, const Matrix4x4& normals) const
{
    glUniformMatrix4fv(model, 1, GL_FALSE, m.data());
    const float n[9] = {normals(0, 0), normals(1, 0), normals(2, 0), normals(0, 1), normals(1, 1),
                        normals(2, 1), normals(0, 2), normals(1, 2), normals(2, 2)};
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, n);
}

void LitShader::SetColor(const Color& c) const { glUniform4f(color, c.r, c.g, c.b, c.a); }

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
