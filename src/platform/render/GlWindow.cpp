/*
 * Opens an SDL window with an OpenGL context and loads the GL functions for it. Init starts video,
 * rejects an unwanted off-screen driver, then tries a window with four samples a pixel and, if
 * that fails or the driver is a software one, a second without. Each step records what it acquired
 * in a member, so the destructor can undo a half-finished Init when Open gives up. The other
 * methods need the context that Init left current.
 */
#include "platform/render/GlWindow.h"

#include <SDL.h>

#include <string_view>

#include "platform/render/GlApi.h"

namespace platform {

std::unique_ptr<GlWindow> GlWindow::Open(const Settings& settings, std::string& error) {
    std::unique_ptr<GlWindow> window(new GlWindow());
    if (!window->Init(settings, error)) return nullptr;
    return window;
}

// Released in reverse order of creation; each check covers an Init that stopped early.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::Init(const Settings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Where no display answers, SDL falls back to drawing off screen: a window nobody sees,
    // which is only wanted when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With the variable unset and "offscreen" chosen, this refuses; with it set to "offscreen", it
    // goes on. The null check must come before the comparison.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display answered, SDL offers only its " + std::string(driver) + " driver";
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Smoothed edges where the display offers them; without them where it does not, or where
    // the driver draws in software (there four samples a pixel nearly halve the frame rate).
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window_ = SDL_CreateWindow(
            settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
            settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            // Loading comes before DrawsInSoftware, which already calls through gl::GetString.
            if (const char* missing = gl::Load(&SDL_GL_GetProcAddress)) {
                error = std::string("the OpenGL driver lacks ") + missing;
                return false;
            }
            // The last round is accepted whatever the driver, so software drawing still gets a
            // window, only without smoothing.
            if (samples == 0 || !DrawsInSoftware()) break;
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
        } else {
            error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        }
        // The sample count is fixed when the window is made, so the next round needs a new window
        // too.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) return false;
    SetVsync(settings.vsync);
    return true;
}

bool GlWindow::DrawsInSoftware() {
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    // A driver that gives no name counts as hardware.
    if (!name) return false;
    const std::string_view renderer(name);
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool GlWindow::SetVsync(bool on) {
    // SDL returns 0 on success. If waiting is asked for and refused, vsync_ becomes false, differs
    // from on, and the caller gets false.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return vsync_ == on;
}

std::string GlWindow::Description() const {
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    return std::string(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))) + ", OpenGL " +
           reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + ", " +
           std::to_string(samples) + " samples a pixel, video driver " +
           SDL_GetCurrentVideoDriver();
}

}  // namespace platform
