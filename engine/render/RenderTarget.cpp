/*
 * Owns a framebuffer whose colour goes to a texture or a renderbuffer, depending on `sampled`,
 * with a depth renderbuffer beside it. Resize has to succeed before there is anything to draw
 * into, and a change of size discards the old picture. What was drawn then leaves through
 * BlitToWindow, Read or the colour texture.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release()
{
    // `color` names a texture or a renderbuffer, and each kind has its own delete call, so
    // `sampled` decides which one is used.
    if (framebuffer) {
        glDeleteFramebuffers(1, &framebuffer);
        if (sampled)
            glDeleteTextures(1, &color);
        else
            glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
    // Zeroed names make a repeated Release do nothing and Valid report false.
    framebuffer = color = depth = 0;
    width = height = 0;
}

bool RenderTarget::Resize(int newWidth, int newHeight)
{
    // An unchanged size keeps both the buffers and their contents, so calling this every frame
    // costs little.
    if (framebuffer && newWidth == width && newHeight == height)
        return true;
    // The old buffers go before the new size is checked, so a refused size leaves the target
    // empty, not at its former size.
    Release();
    if (newWidth <= 0 || newHeight <= 0)
        return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (newWidth > maxSize || newHeight > maxSize) {
        Log::Error("cannot render {}x{} pixels: the GL allows at most {} on a side", newWidth, newHeight, maxSize);
        return false;
    }
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, newWidth, newHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (sampled) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, newWidth, newHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this the
        // texture would be incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, newWidth, newHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinding before the status is tested leaves the window's framebuffer bound on success and
    // failure alike.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("cannot make a {}x{} framebuffer (status 0x{:x})", newWidth, newHeight, status);
        Release();
        return false;
    }
    // Recorded only on success, so the early return above never matches a size that failed.
    width = newWidth;
    height = newHeight;
    return true;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour without depth; nearest filtering repeats or drops pixels when the sizes
    // differ, so 800x600 onto 1600x1200 makes each pixel a 2x2 block.
    glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::Read() const
{
    if (!framebuffer)
        return {};
    Image image(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL delivers the bottom row first, so the image data begins with the bottom of the picture.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

} // namespace engine
