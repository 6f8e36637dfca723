/*
 * Draws the registered effect renderers as blended geometry in one pass per camera. Draw culls
 * them by layer and frustum, sorts the rest and lets each append its quads and billboards to one
 * shared mesh, remembering which range belongs to which renderer. Upload then sends the whole mesh
 * to stream buffers before the first draw call, and the ranges are drawn in sorted order, with
 * neighbouring quad ranges of the same look merged. Quads and billboards each have their own
 * program and vertex array; the GL objects live as long as the pass, so a current GL context is
 * needed from construction to destruction.
 */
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
// The attribute locations here and in the billboard shader must match the numbers passed to
// Attribute in the constructor and in PointBillboardsAt.
const char* const QuadVertexSource = R"(#version 330 core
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

// One corner of the unit square per vertex, the billboard per instance.
const char* const BillboardVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vUv;
void main()
{
    vColor = aColor;
    vUv = aCorner + 0.5;
    vec3 world = aCenter + (uRight * aCorner.x + uUp * aCorner.y) * aSize;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uMainTexST holds the tiling in xy and the offset in zw: with (2, 1, 0.5, 0) a u of 0.25 samples
// at 0.25 * 2 + 0.5 = 1.0.
const char* const FragmentSource = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
out vec4 fragColor;
void main() { fragColor = uColor * vColor * texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw); }
)";

// Records the input in the vertex array bound now and ties it to the buffer bound to
// GL_ARRAY_BUFFER now, so both must be bound before the call.
void Attribute(unsigned location, int size, unsigned type, bool normalized, std::size_t stride, std::size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// Grows a stream buffer to hold `bytes`, with room to spare, and fills it.
void Fill(unsigned target, std::size_t& capacity, std::size_t bytes, const void* data)
{
    // The caller binds the buffer that `capacity` belongs to. Needing 1000 bytes with a capacity
    // of 800 allocates 2000; a later fill of up to 2000 bytes reuses that storage and overwrites
    // it from the start.
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
} // namespace

EffectPass::Program EffectPass::Build(const char* vertexSource)
{
    Program p;
    p.id = BuildShaderProgram(vertexSource, FragmentSource);
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.color = glGetUniformLocation(p.id, "uColor");
    p.mainTexST = glGetUniformLocation(p.id, "uMainTexST");
    // The quad shader has neither of these two uniforms, so its locations are -1, which glUniform
    // calls silently ignore.
    p.right = glGetUniformLocation(p.id, "uRight");
    p.up = glGetUniformLocation(p.id, "uUp");
    // glUniform1i writes to the program in use, so it must be bound first. Sampler unit 0 is the
    // one GpuResources::BindTexture binds to, and the value stays with the program.
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uMainTex"), 0);
    return p;
}

EffectPass::EffectPass() : quads(Build(QuadVertexSource)), billboards(Build(BillboardVertexSource))
{
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The element buffer binding is stored in the bound vertex array, so binding quadVao later
    // brings the indices along.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    Attribute(0, 3, GL_FLOAT, false, sizeof(EffectVertex), offsetof(EffectVertex, position));
    // Normalized bytes reach the shader as 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
    Attribute(1, 4, GL_UNSIGNED_BYTE, true, sizeof(EffectVertex), offsetof(EffectVertex, color));
    Attribute(2, 2, GL_FLOAT, false, sizeof(EffectVertex), offsetof(EffectVertex, uv));

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &cornerVbo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(billboardVao);
    // Around the square as a fan: two triangles.
    const float corners[8] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    Attribute(0, 2, GL_FLOAT, false, 2 * sizeof(float), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // A divisor of 1 advances centre, size and colour once per billboard, while the corner at
    // location 0 advances per vertex.
    for (unsigned location = 1; location <= 3; ++location)
        glVertexAttribDivisor(location, 1);
    PointBillboardsAt(0);
    glBindVertexArray(0);
}

EffectPass::~EffectPass()
{
    const unsigned buffers[4] = {vbo, ebo, cornerVbo, instanceVbo};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteVertexArrays(1, &billboardVao);
    glDeleteProgram(quads.id);
    glDeleteProgram(billboards.id);
}

// Makes billboard `first` the one that instance 0 reads, by shifting the three per-instance
// inputs. It expects billboardVao and instanceVbo to be bound.
void EffectPass::PointBillboardsAt(std::size_t first) const
{
    const std::size_t base = first * sizeof(EffectBillboard);
    Attribute(1, 3, GL_FLOAT, false, sizeof(EffectBillboard), base + offsetof(EffectBillboard, center));
    Attribute(2, 1, GL_FLOAT, false, sizeof(EffectBillboard), base + offsetof(EffectBillboard, size));
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, sizeof(EffectBillboard), base + offsetof(EffectBillboard, color));
}

void EffectPass::UseProgram(const Program& program, const Matrix4x4& viewProjection) const
{
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.data());
}

Vector4 EffectPass::TextureScaleOffset(const EffectRenderer& renderer)
{
    const Material* material = renderer.SharedMaterial();
    return material ? material->MainTextureScaleOffset() : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

void EffectPass::Draw(const Camera& camera, const Matrix4x4& worldToCamera, const Matrix4x4& viewProjection,
                      const FrustumPlanes& frustum, GpuResources& resources)
{
    items.clear();
    for (const EffectRenderer* renderer : EffectRegistry::Instance().Renderers()) {
        Bounds bounds;
        // The order matters: the bounds are tested against the frustum only after GetWorldBounds
        // has returned true and filled them.
        if (!camera.DrawsLayer(renderer->gameObject().Layer()) || !renderer->GetWorldBounds(bounds) ||
            !GeometryUtility::TestPlanesAABB(frustum, bounds))
            continue;
        // items.size() is read before the push, so the sequence is the item's position among the
        // visible ones.
        items.push_back({renderer, renderer->SortingOrder(), worldToCamera.MultiplyPoint3x4(bounds.center).z,
                         items.size()});
    }
    if (items.empty())
        return;
    // Lower sorting order first, then larger camera-space z: (order 0, z 5), (order 0, z 9),
    // (order 1, z 20) are drawn as z 9, 5, 20. The sequence settles ties, since std::sort does not
    // keep equal elements in place.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });

    const Transform& eye = camera.transform();
    const EffectView view{eye.Position(), eye.Right(), eye.Up(), eye.Forward()};
    mesh.Clear();
    // Building in sorted order makes neighbours in `items` neighbours in the buffers too, which
    // the merging below relies on. Each range is the difference in counts around the call: 10
    // quads before and 14 after give firstQuad 10 and quadCount 4.
    for (Item& item : items) {
        item.firstQuad = mesh.QuadCount();
        item.firstBillboard = mesh.BillboardCount();
        item.renderer->BuildGeometry(view, mesh);
        item.quadCount = mesh.QuadCount() - item.firstQuad;
        item.billboardCount = mesh.BillboardCount() - item.firstBillboard;
    }
    if (mesh.QuadCount() == 0 && mesh.BillboardCount() == 0)
        return;
    Upload();

    // The camera axes are the same for every billboard of this call, so they are set once here and
    // stay in the program while others are used.
    glUseProgram(billboards.id);
    glUniform3f(billboards.right, view.right.x, view.right.y, view.right.z);
    glUniform3f(billboards.up, view.up.x, view.up.y, view.up.z);
    glEnable(GL_BLEND);
    // Effects are still tested against depth if the test is on, but leave no depth behind, so one
    // does not hide another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Starts as null although the billboard program is already in use, so the first call to `use`
    // sets the view-projection matrix and the vertex array.
    const Program* current = nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.quadCount == 0 && item.billboardCount == 0)
            continue;
        resources.BindTexture(item.renderer->DrawnTexture());
        const Color c = item.renderer->DrawnColor();
        const Vector4 st = TextureScaleOffset(*item.renderer);
        // Neighbours in the order that look the same (a map's marks of one kind) share the call: their quads
        // lie one after the other in the buffer.
        std::size_t quadCount = item.quadCount;
        // Only items made purely of quads merge; an item with billboards or without geometry ends
        // the run. Three alike items of 3, 2 and 4 quads become one draw of 9, and `i` moves past
        // the two absorbed ones while `item` still names the first, where the range starts.
        while (item.billboardCount == 0 && i + 1 < items.size() && items[i + 1].billboardCount == 0 &&
               items[i + 1].quadCount > 0 && items[i + 1].renderer->DrawnTexture() == item.renderer->DrawnTexture() &&
               items[i + 1].renderer->DrawnColor() == c && TextureScaleOffset(*items[i + 1].renderer) == st)
            quadCount += items[++i].quadCount;
        // Program, matrix and vertex array change only when the kind of geometry does; colour and
        // texture transform are set for every draw, as they differ between items.
        auto use = [&](const Program& program, unsigned vao) {
            if (current != &program) {
                UseProgram(program, viewProjection);
                glBindVertexArray(vao);
                current = &program;
            }
            glUniform4f(program.color, c.r, c.g, c.b, c.a);
            glUniform4f(program.mainTexST, st.x, st.y, st.z, st.w);
        };
        if (item.quadCount > 0) {
            use(quads, quadVao);
            // Six indices per quad: with 4-byte indices, firstQuad 10 starts at byte 10 * 6 * 4 =
            // 240. The indices already name absolute vertices, so no base vertex is needed.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(item.firstQuad * 6 * sizeof(unsigned)));
        }
        if (item.billboardCount > 0) {
            use(billboards, billboardVao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // An instanced draw of this kind starts at instance 0, so the inputs are moved to the
            // item's first billboard instead. The buffer must be bound just before, since the
            // pointers take whichever one is bound.
            PointBillboardsAt(item.firstBillboard);
            glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(item.billboardCount));
        }
    }
    // Sets culling on, depth writes on and blending off as fixed values, not as they were found,
    // so later drawing starts from that state.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void EffectPass::Upload()
{
    const std::vector<EffectBillboard>& list = mesh.Billboards();
    if (!list.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        Fill(GL_ARRAY_BUFFER, billboardCapacity, list.size() * sizeof(EffectBillboard), list.data());
    }
    const std::vector<EffectVertex>& vertices = mesh.Vertices();
    // Without quads the index buffer has nothing to cover either, so both are left as they are.
    if (vertices.empty())
        return;
    // Bound before the index upload below, which goes to the element buffer of the bound vertex
    // array and so must find `ebo` there.
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    Fill(GL_ARRAY_BUFFER, vertexCapacity, vertices.size() * sizeof(EffectVertex), vertices.data());
    // Every quad is two triangles over its four corners; the pattern only grows.
    const std::size_t quadCount = mesh.QuadCount();
    if (quadCount > quadIndexCapacity) {
        // Indices depend only on the quad's number, not on its contents, so they are rebuilt only
        // on growth. 100 quads over a capacity of 60 make room for 200, or 1200 indices; quad 1
        // gets 4, 5, 6, 4, 6, 7.
        quadIndexCapacity = quadCount * 2;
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
