/*
 * Draws the interface with one shader and one vertex buffer. RunPhase makes the GPU objects on its
 * first run with a GL context, then takes the entries of GraphicList in order, builds each one's
 * triangles in local units, moves them to screen pixels and gathers them into batches. The batches
 * are drawn in that same order, so later entries cover earlier ones. Sprite and text textures are
 * cached in Gpu between frames and uploaded again when their source changes. Once the shader has
 * failed to build, later runs return at once.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/FontCache.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine::ui {

namespace {
// Positions are screen pixels, mapped from 0..screenSize to -1..1: x = 960 on a screen 1920 wide
// lands at 0.
const char* const VertexSource = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    vUv = uv;
    vColor = color;
}
)";

// Plain colours use this program too: they sample a white pixel, and white times the vertex colour
// is that colour.
const char* const FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = texture(image, vUv) * vColor; }
)";

// No UI shader means no UI drawing, not a stopped game.
GLuint CompileProgram()
{
    try {
        return BuildShaderProgram(VertexSource, FragmentSource);
    } catch (const std::exception& e) {
        Log::Error("the UI cannot be drawn: {}", e.what());
        // GL gives no program the name 0, so RunPhase can read it as failure.
        return 0;
    }
}

// Rows go up from t = 0: textures store the bottom row first; text pictures come top row first, and their
// quads put t = 1 at the bottom.
GLuint UploadTexture(int width, int height, const void* rgba)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows have no padding, and this setting is global to the context: an alignment of 8 left
    // by other code would misread rows of an odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps, and none are uploaded; without this line the
    // texture would be incomplete and not show its picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A sprite's picture is shared with everything else that loads the file; a changed texture is uploaded again.
struct SpriteTexture {
    std::shared_ptr<Texture2D> source; // null when the file did not load
    std::uint64_t version = 0;
    GLuint texture = 0;
};

// Consecutive graphics with the same texture and the same mask share one draw call.
struct Batch {
    GLuint texture = 0;
    // Set anew each frame; batches past `used` may hold an old pointer, which is not read.
    const RectMask* mask = nullptr;
    std::vector<UiVertex> vertices;
};

struct TextTexture {
    ObjectId owner;
    std::string text;
    int pixelSize = 0;
    std::string font;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};
} // namespace

// Owns the GL objects the UI makes, so its destructor needs their context to be current. Textures
// of raw images are not among them: the scene's renderer holds those.
struct UiRenderer::Gpu {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint white = 0;
    GLint screenSizeLocation = -1;
    std::map<std::string, SpriteTexture> sprites;
    std::map<std::uint64_t, TextTexture> texts; // by owner id
    // Scratch space that TextFor hands to the font cache for each picture it draws.
    TextPixels drawnText;
    // Kept between frames, so drawing allocates nothing once they are large enough.
    std::vector<Batch> batches;
    std::vector<UiVertex> local;

    ~Gpu()
    {
        // GL ignores the name 0 when deleting, so entries that never got a texture need no check.
        for (auto& [name, sprite] : sprites)
            glDeleteTextures(1, &sprite.texture);
        for (auto& [id, text] : texts)
            glDeleteTextures(1, &text.texture);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    // 0 when the sprite's file does not load.
    GLuint Sprite(const std::string& name)
    {
        // The file is asked for once per name. A failed load stays in the map with a null source,
        // so a missing file is not looked for again every frame.
        auto [it, isNew] = sprites.try_emplace(name);
        SpriteTexture& sprite = it->second;
        if (isNew)
            sprite.source = Resources::Load<Texture2D>(name + ".png");
        if (!sprite.source)
            return 0;
        if (!sprite.texture || sprite.version != sprite.source->Version()) {
            glDeleteTextures(1, &sprite.texture);
            sprite.texture = UploadTexture(sprite.source->Width(), sprite.source->Height(), sprite.source->Pixels().data());
            sprite.version = sprite.source->Version();
        }
        return sprite.texture;
    }

    // The text's picture, redrawn when its string, size or font changed; null texture when empty.
    const TextTexture& TextFor(const Text& text, int pixelSize)
    {
        const ObjectId id = text.Id();
        // Packs both halves of the id into one key: slot 3 with generation 2 gives 0x300000002, so
        // ids that share a slot but not a generation get separate entries.
        TextTexture& cached = texts[(std::uint64_t{id.slot} << 32) | id.generation];
        if (cached.texture && cached.text == text.GetText() && cached.pixelSize == pixelSize &&
            cached.font == text.Font())
            return cached;
        glDeleteTextures(1, &cached.texture);
        // Resets the texture to 0 before drawing, so that a failed Draw cannot leave the name
        // deleted just above in the cache.
        cached = {id, text.GetText(), pixelSize, text.Font(), 0, 0, 0};
        if (FontCache::Shared().Draw(text.Font(), pixelSize, text.GetText(), drawnText)) {
            cached.texture = UploadTexture(drawnText.width, drawnText.height, drawnText.rgba.data());
            cached.width = drawnText.width;
            cached.height = drawnText.height;
        }
        // A std::map does not move its entries, so the reference holds until ForgetDestroyedTexts
        // erases this one.
        return cached;
    }

    // Frees the pictures of texts that no longer exist; RunPhase calls it after the entries are
    // handled, even when nothing is drawn.
    void ForgetDestroyedTexts()
    {
        for (auto it = texts.begin(); it != texts.end();) {
            if (Object::IsAlive(it->second.owner)) {
                ++it;
                continue;
            }
            glDeleteTextures(1, &it->second.texture);
            // erase returns the following entry, so the iterator is advanced by hand only for
            // entries that stay.
            it = texts.erase(it);
        }
    }
};

UiRenderer::UiRenderer() = default;
// Defined here, where Gpu is a complete type and can be destroyed.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Ensure()
{
    // Repeated calls add nothing, since an existing renderer is found first; without a runtime the
    // call does nothing.
    if (Runtime::Exists() && !Runtime::Current().FindSystem<UiRenderer>())
        Runtime::Current().AddSystem(std::make_unique<UiRenderer>(), {FramePhase::Render});
}

void UiRenderer::RunPhase(FramePhase)
{
    // A missing context is not recorded as a failure, so drawing starts once there is one.
    if (gpuFailed || !SDL_GL_GetCurrentContext())
        return;
    if (!gpu) {
        // Filled in a local and moved to `gpu` at the end, so a failed shader leaves `gpu` null.
        auto made = std::make_unique<Gpu>();
        made->program = CompileProgram();
        if (!made->program) {
            Log::Error("UI shader failed to build; the interface is not drawn");
            gpuFailed = true;
            return;
        }
        made->screenSizeLocation = glGetUniformLocation(made->program, "screenSize");
        glGenVertexArrays(1, &made->vao);
        glGenBuffers(1, &made->vbo);
        // The vertex array records the attribute layout together with the buffer bound at that
        // moment, so both are bound before the pointers are set. Attributes 0, 1 and 2 match the
        // locations in VertexSource.
        glBindVertexArray(made->vao);
        glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
        const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
        const unsigned char whitePixel[4] = {255, 255, 255, 255};
        made->white = UploadTexture(1, 1, whitePixel);
        gpu = std::move(made);
    }

    // Raw images show textures the scene's renderer holds (a camera's picture drawn this frame).
    Renderer* scene = Runtime::Current().FindSystem<Renderer>();
    std::vector<Batch>& batches = gpu->batches;
    std::vector<UiVertex>& local = gpu->local;
    // Only the first `used` batches belong to this frame; the others wait with their storage for a
    // fuller one.
    std::size_t used = 0;
    for (const GraphicList::Entry& entry : GraphicList::Collect()) {
        const RectTransform* rect = entry.graphic->GetRectTransform();
        if (!rect || entry.alpha <= 0.0f)
            continue;
        // Needed before TransformPoint below, which reads the Transform; GetRect by itself does
        // not settle the layout.
        rect->UpdateLayout();
        const Color tint = entry.graphic->GetColor() * Color(1.0f, 1.0f, 1.0f, entry.alpha);
        if (tint.a <= 0.0f)
            continue; // draws nothing (a transparent panel that only catches the pointer), yet would blend every pixel
        const Rect area = rect->GetRect();
        local.clear();
        // Stays in place for an image without a sprite, a sprite that did not load and a raw image
        // without a usable texture, which then show their plain tint.
        GLuint texture = gpu->white;
        if (const auto* image = dynamic_cast<const Image*>(entry.graphic)) {
            if (!image->Sprite().empty())
                if (GLuint sprite = gpu->Sprite(image->Sprite()))
                    texture = sprite;
            image->BuildMesh(area, tint, local);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(entry.graphic)) {
            if (raw->GetTexture() && scene)
                if (GLuint shown = scene->TextureHandle(raw->GetTexture()))
                    texture = shown;
            raw->BuildMesh(area, tint, local);
        } else if (const auto* text = dynamic_cast<const Text*>(entry.graphic)) {
            const float scale = entry.canvas->ScaleFactor();
            // Text is drawn at its size on screen: font size 14 at scale 1.5 gives 21 pixels.
            // Dividing the picture's size by the scale below brings it back to canvas units, so at
            // that scale its pixels meet the screen's one to one.
            const int pixelSize = std::max(1, static_cast<int>(std::lround(text->FontSize() * scale)));
            const TextTexture& drawn = gpu->TextFor(*text, pixelSize);
            if (!drawn.texture)
                continue;
            texture = drawn.texture;
            const Vector2 size(drawn.width / scale, drawn.height / scale);
            const Vector2 origin = text->AlignedOrigin(area, size);
            const Vector2 corners[4] = {origin, origin + Vector2(0, size.y), origin + size, origin + Vector2(size.x, 0)};
            const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                local.push_back({corners[i], uvs[i], tint});
        }
        if (local.empty())
            continue;
        // Only the last batch can grow, as joining an earlier one would change what covers what.
        // Textures A, A, B, A under one mask make three batches.
        if (used == 0 || batches[used - 1].texture != texture || batches[used - 1].mask != entry.mask) {
            if (used == batches.size())
                batches.emplace_back();
            batches[used].texture = texture;
            batches[used].mask = entry.mask;
            batches[used].vertices.clear();
            ++used;
        }
        for (const UiVertex& v : local) {
            // Moved to the screen here and not in the shader, so elements with different
            // transforms can share a batch.
            const Vector3 screen = rect->transform().TransformPoint(Vector3(v.position.x, v.position.y, 0.0f));
            batches[used - 1].vertices.push_back({Vector2(screen), v.uv, v.color});
        }
    }
    gpu->ForgetDestroyedTexts();
    if (used == 0)
        return;

    // Over the scene's frame when a renderer drew one this frame, else straight onto the window.
    if (!scene || !scene->BindFrame())
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // Order alone decides what is on top, so depth must not reject anything; culling is off
    // because a mirrored element turns its triangles round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gpu->program);
    glUniform2f(gpu->screenSizeLocation, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    for (std::size_t i = 0; i < used; ++i) {
        const Batch& batch = batches[i];
        if (batch.mask) {
            const Rect clip = batch.mask->ScreenClip();
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height, hence the lower bound of 0.
            glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
                      static_cast<GLsizei>(std::max(0.0f, std::ceil(clip.width))),
                      static_cast<GLsizei>(std::max(0.0f, std::ceil(clip.height))));
        } else {
            // The scissor state carries over between draws; without this an unmasked batch would
            // be cut by the mask before it.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // Fresh storage for each batch, so the upload need not wait for a draw still reading the
        // previous one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    glBindVertexArray(0);
    // A scissor left on would also limit a later glClear to the last mask's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine::ui
