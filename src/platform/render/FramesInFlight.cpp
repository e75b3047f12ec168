/*
 * Chooses at construction how the game waits for the driver, then does that waiting after each
 * present. With all fence functions found, each present waits for the old fence in its slot and
 * puts a new one there. Otherwise a pixel is read back at intervals, and with the software
 * renderer nothing is done. The fence slots and the running present count carry the state from one
 * present to the next.
 */
#include "platform/render/FramesInFlight.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

namespace {
// A frame that takes longer than this is stuck, not slow; the game goes on.
constexpr GLuint64 FenceTimeoutNs = 1'000'000'000;

bool UsesDesktopGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && SDL_strcmp(info.name, "opengl") == 0;
}

template <class Fn>
Fn GlFunction(const char* name) {
    return reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
}
} // namespace

struct FramesInFlight::GlFunctions {
    PFNGLFENCESYNCPROC fenceSync = GlFunction<PFNGLFENCESYNCPROC>("glFenceSync");
    PFNGLCLIENTWAITSYNCPROC clientWaitSync = GlFunction<PFNGLCLIENTWAITSYNCPROC>("glClientWaitSync");
    PFNGLDELETESYNCPROC deleteSync = GlFunction<PFNGLDELETESYNCPROC>("glDeleteSync");
    bool Complete() const { return fenceSync && clientWaitSync && deleteSync; }
};

FramesInFlight::FramesInFlight(SDL_Renderer* renderer, bool softwareRenderer) : renderer(renderer) {
    if (softwareRenderer) return;
    method = Method::ReadBack;
    // SDL's desktop GL renderer leaves its context current; fences come with ARB_sync.
    if (UsesDesktopGl(renderer) && SDL_GL_GetCurrentContext() && SDL_GL_ExtensionSupported("GL_ARB_sync")) {
        // If any of the three functions is not found, the method stays at ReadBack as set above.
        gl = std::make_unique<GlFunctions>();
        if (gl->Complete()) {
            method = Method::Fence;
        } else {
            gl.reset();
        }
    }
}

FramesInFlight::~FramesInFlight() { Drop(); }

void FramesInFlight::Drop() {
    for (void*& fence : fences) {
        if (fence && gl) gl->deleteSync(static_cast<GLsync>(fence));
        fence = nullptr;
    }
}

void FramesInFlight::ReadOnePixel() {
    // The pixel's value is thrown away; the read serves only to make the driver finish its queued
    // drawing.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

void FramesInFlight::AfterPresent() {
    const std::size_t slot = presents++ % MaxFrames;
    switch (method) {
    case Method::None: return;
    case Method::ReadBack:
        if (slot == 0) ReadOnePixel();
        return;
    case Method::Fence:
        // With two slots, present 2 finds in slot 0 the fence of present 0. A slot is empty on the
        // first presents and after Drop, and then there is nothing to wait for.
        if (void*& old = fences[slot]) {
            // The flush bit sends the fence to the driver; an unflushed one might not signal
            // before the timeout.
            gl->clientWaitSync(static_cast<GLsync>(old), GL_SYNC_FLUSH_COMMANDS_BIT, FenceTimeoutNs);
            gl->deleteSync(static_cast<GLsync>(old));
            old = nullptr;
        }
        fences[slot] = gl->fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return;
    }
}
