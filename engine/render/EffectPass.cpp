#include "engine/render/internal/EffectPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/internal/EffectRegistry.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main()
{
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const FragmentSource = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = uColor * vColor * texture(uMainTex, vUv); }
)";
} // namespace

EffectPass::EffectPass()
{
    program = BuildShaderProgram(VertexSource, FragmentSource);
    viewProjectionLocation = glGetUniformLocation(program, "uViewProjection");
    colorLocation = glGetUniformLocation(program, "uColor");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uMainTex"), 0);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glBindVertexArray(0);
}

EffectPass::~EffectPass()
{
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}

void EffectPass::Draw(const Camera& camera, const Matrix4x4& worldToCamera, const Matrix4x4& viewProjection,
                      const FrustumPlanes& frustum, GpuResources& resources)
{
    items.clear();
    for (const EffectRenderer* renderer : EffectRegistry::Instance().Renderers()) {
        Bounds bounds;
        if (!camera.DrawsLayer(renderer->gameObject().Layer()) || !renderer->GetWorldBounds(bounds) ||
            !GeometryUtility::TestPlanesAABB(frustum, bounds))
            continue;
        items.push_back({renderer, renderer->SortingOrder(), worldToCamera.MultiplyPoint3x4(bounds.center).z,
                         items.size()});
    }
    if (items.empty())
        return;
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });

    const Transform& eye = camera.transform();
    const EffectView view{eye.Position(), eye.Right(), eye.Up(), eye.Forward()};
    mesh.Clear();
    for (Item& item : items) {
        item.firstQuad = mesh.QuadCount();
        item.renderer->BuildGeometry(view, mesh);
        item.quadCount = mesh.QuadCount() - item.firstQuad;
    }
    if (mesh.QuadCount() == 0)
        return;
    glBindVertexArray(vao);
    Upload();

    glUseProgram(program);
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, viewProjection.data());
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const Item& item : items) {
        if (item.quadCount == 0)
            continue;
        const Material* material = item.renderer->SharedMaterial();
        resources.BindTexture(item.renderer->DrawnTexture());
        const Color c = material ? material->GetColor() : Color::White();
        glUniform4f(colorLocation, c.r, c.g, c.b, c.a);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(item.firstQuad * 6 * sizeof(unsigned)));
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void EffectPass::Upload()
{
    const std::vector<EffectVertex>& vertices = mesh.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex));
    if (vertices.size() > vertexCapacity) {
        vertexCapacity = vertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(EffectVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    // Every quad is two triangles over its four corners; the pattern only grows.
    const std::size_t quads = mesh.QuadCount();
    if (quads > quadIndexCapacity) {
        quadIndexCapacity = quads * 2;
        indices.resize(quadIndexCapacity * 6);
        for (std::size_t q = 0; q < quadIndexCapacity; ++q) {
            const auto first = static_cast<unsigned>(q * 4);
            const unsigned quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
    }
}

} // namespace engine
