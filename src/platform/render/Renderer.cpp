/*
 * Gathers what a frame would show as plain data, compares it with the data of the last drawn
 * frame, and issues GL calls only when something differs. Draw runs the whole path: scene, camera
 * pictures and widgets are collected, then drawn in the order pictures, 3D scene, widgets. Present
 * swaps only if a frame was drawn since the last swap. Invalidate and Screenshot clear shownValid
 * to force the next Draw past the comparison.
 */
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlTextures.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UiBatchBuilder.h"
#include "platform/render/UiPass.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

// Declared in the order they are made: the GL parts go before the window's context does.
struct Renderer::State {
    std::unique_ptr<GlWindow> window;
    GlTextures textures;
    ScenePass scenePass;
    UiPass uiPass;
    // Takes textures in its initialiser, so it must stay declared after it.
    UiBatchBuilder uiBuilder{textures};
    int width = 0, height = 0;  // the frame being drawn, in pixels

    // Reused every frame.
    SceneCollector sceneCollector;
    SceneFrame scene;
    // The cameras that draw into pictures, and what each draws this frame.
    std::vector<Camera*> cameras;
    std::vector<const Picture*> targetPictures;
    std::vector<SceneFrame> targetFrames;
    std::vector<UiItem> ui;
    UiDrawData uiData;
    std::vector<std::uint8_t> pixels;

    // What the frame on show was drawn from, to tell when a new one would look the same.
    SceneFrame shownScene;
    std::vector<SceneFrame> shownTargets;
    UiDrawData shownUi;
    int shownWidth = 0, shownHeight = 0;
    bool shownValid = false;
    bool drawnSincePresent = false;

    // Anything that should cause a redraw has to show up in the compared data. The cheap tests
    // come first, so a resized window skips the deep comparisons.
    bool LooksAsShown() const {
        return shownValid && width == shownWidth && height == shownHeight && scene == shownScene &&
               targetFrames == shownTargets && uiData == shownUi;
    }

    // What each camera with a target picture sees, in creation order.
    void CollectTargets(const World& world) {
        cameras.clear();
        world.FindComponents<Camera>(cameras);
        targetPictures.clear();
        std::size_t count = 0;
        for (const Camera* camera : cameras) {
            const Picture* picture = camera->targetTexture.get();
            if (!picture) continue;
            // Grows before the reference below is taken, since growing the vector can move its
            // elements. Frames from earlier calls are refilled in place to reuse their storage.
            if (targetFrames.size() <= count) targetFrames.emplace_back();
            SceneFrame& frame = targetFrames[count++];
            sceneCollector.CollectFrom(
                world, *camera,
                static_cast<float>(picture->width) / static_cast<float>(picture->height), frame);
            targetPictures.push_back(picture);
        }
        // Drops frames left over from a time with more target cameras; they would otherwise still
        // be compared and drawn. Afterwards targetFrames[i] belongs to targetPictures[i], which
        // DrawTargets relies on.
        targetFrames.resize(count);
    }
    void DrawTargets() {
        for (std::size_t i = 0; i < targetFrames.size(); ++i) {
            const GlTextures::RenderTarget* target = textures.Target(targetPictures[i]);
            if (!target) continue;
            gl::BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
            gl::Viewport(0, 0, target->width, target->height);
            scenePass.Draw(targetFrames[i], target->width, target->height, target->framebuffer);
        }
        // Framebuffer 0 is the window's own; without this the main scene would be drawn into the
        // last picture.
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    explicit State(std::unique_ptr<GlWindow> w) : window(std::move(w)) {}
};

std::unique_ptr<Renderer> Renderer::Open(const Settings& settings, std::string& error) {
    std::unique_ptr<GlWindow> window = GlWindow::Open(settings, error);
    if (!window) return nullptr;
    auto state = std::make_unique<State>(std::move(window));
    // These need the context that opening the window made. The first failure stops the chain, so
    // error holds its message, and the state is then destroyed with the window last.
    if (!state->textures.Init(error) || !state->scenePass.Init(error) || !state->uiPass.Init(error))
        return nullptr;
    Log::Write("Renderer: " + state->window->Description());
    return std::unique_ptr<Renderer>(new Renderer(std::move(state)));
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is complete, because the unique_ptr has to delete one.
Renderer::~Renderer() = default;

bool Renderer::Draw(const World& world, std::optional<Vector2> hoverAt, const Button* held) {
    State& s = *state_;
    s.window->DrawableSize(s.width, s.height);
    s.textures.NewFrame();
    const float aspect =
        s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1;
    s.sceneCollector.Collect(world, aspect, s.scene);
    s.CollectTargets(world);
    CollectUi(world, s.ui);
    // The hovered and held buttons go into the build, so a change in how they look alters uiData
    // and leads to a redraw.
    s.uiBuilder.Build(s.ui, s.width, s.height, hoverAt, s.uiData, held);
    // An idle screen costs a comparison, not a software-rendered frame.
    if (s.LooksAsShown()) return false;
    s.DrawTargets();
    gl::Viewport(0, 0, s.width, s.height);
    s.scenePass.Draw(s.scene, s.width, s.height);
    s.uiPass.Draw(s.uiData, s.width, s.height);
    // Copies keep their storage, so a warm frame allocates nothing here either.
    s.shownScene = s.scene;
    // Copied at drawing time, not in Present, so a second Draw of an unchanged world before the
    // swap is also skipped.
    s.shownTargets = s.targetFrames;
    s.shownUi = s.uiData;
    s.shownWidth = s.width;
    s.shownHeight = s.height;
    s.shownValid = true;
    s.drawnSincePresent = true;
    return true;
}

void Renderer::Present() {
    State& s = *state_;
    // After a swap the back buffer's contents can't be relied on, so swapping again without a new
    // frame could show an old or undefined picture.
    if (!s.drawnSincePresent) return;
    s.window->Swap();
    s.drawnSincePresent = false;
}

void Renderer::Invalidate() {
    state_->shownValid = false;
}

bool Renderer::Screenshot(const World& world, const std::string& path, std::string& error) {
    State& s = *state_;
    s.shownValid = false;  // read back a frame drawn now
    Draw(world);
    // Must follow Draw, which updates width and height to the window's present size.
    s.pixels.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 3);
    gl::Finish();
    // The new frame has not been swapped yet, so it is still in the back buffer.
    gl::ReadBuffer(GL_BACK);
    // The default alignment of 4 pads rows: at width 5 a row of 15 bytes would take 16 and overrun
    // the tightly sized buffer.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, s.width, s.height, GL_RGB, GL_UNSIGNED_BYTE, s.pixels.data());
    std::string why;
    if (!WritePngBottomUp(path, s.width, s.height, s.pixels, why)) {
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

int Renderer::MeshesDrawn() const {
    // Counts from the copy kept by the last drawn frame, since scene is refilled even when a Draw
    // is skipped. Shadow casters and the meshes in camera pictures are not counted.
    const SceneFrame& f = state_->shownScene;
    return static_cast<int>(f.opaque.size() + f.transparent.size() + f.viewModel.size());
}

int Renderer::DrawCalls() const {
    return state_->scenePass.DrawCalls();
}

int Renderer::PixelWidth() const {
    // Asks the window afresh, so after a resize this can differ from the size of the last drawn
    // frame until the next Draw.
    int w = 0, h = 0;
    state_->window->DrawableSize(w, h);
    return w;
}

int Renderer::PixelHeight() const {
    int w = 0, h = 0;
    state_->window->DrawableSize(w, h);
    return h;
}

bool Renderer::VsyncOn() const {
    return state_->window->VsyncOn();
}

bool Renderer::SetVsync(bool on) {
    return state_->window->SetVsync(on);
}

}  // namespace platform
