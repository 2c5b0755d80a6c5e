// The window's frame of a mission under the machine's OpenGL driver (Mesa's software renderer
// where there is no GPU): a 120 x 120 m ground, a few hundred boxes of scenery in the maps'
// materials, 20 soldier figures (some 15 parts each, animated), a point light, and the
// first-person rifle, drawn at 1280 x 720 and shown; each frame the soldiers move, so no frame
// is skipped as unchanged. Reports the median frame (drawing and showing only, the world's
// step is left out), the meshes drawn, the draw calls and the frames a second. Needs a display:
// run it under xvfb-run, for example
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/RenderFrameBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "npc/SoldierFigure.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/Renderer.h"

namespace {

using platform::GameObject;
using platform::MeshRenderer;
using platform::SurfacePattern;
using platform::Vector3;

void Box(Vector3 at, Vector3 size, platform::Color color, SurfacePattern pattern) {
    GameObject* box = platform::CreateObject("Box");
    box->transform().SetPosition(at);
    box->transform().SetLocalScale(size);
    box->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
        m.color = color;
        m.pattern = pattern;
    });
}

struct Scene {
    std::vector<GameObject*> soldiers;
};

Scene BuildScene(int boxes, int soldiers) {
    Scene scene;
    GameObject* ground = platform::CreateObject("Ground");
    ground->transform().SetLocalScale({120, 1, 120});
    ground->AddComponent<MeshRenderer>([](MeshRenderer& m) {
        m.shape = platform::PrimitiveShape::Plane;
        m.color = {0.42f, 0.5f, 0.34f, 1};
        m.pattern = SurfacePattern::Concrete;
    });
    const SurfacePattern patterns[] = {SurfacePattern::Concrete, SurfacePattern::Bricks,
                                       SurfacePattern::Planks, SurfacePattern::MetalPanels};
    // Seeded by position: walls, crates and blocks on a grid in front of the eye.
    for (int i = 0; i < boxes; ++i) {
        const float x = static_cast<float>((i * 37) % 100) - 50;
        const float z = static_cast<float>((i * 53) % 90) + 4;
        const float height = 0.8f + static_cast<float>((i * 7) % 5);
        Box({x, height / 2, z},
            {1 + static_cast<float>(i % 3), height, 1 + static_cast<float>(i % 4)},
            {0.55f + 0.05f * static_cast<float>(i % 4), 0.5f, 0.45f, 1}, patterns[i % 4]);
    }
    for (int i = 0; i < soldiers; ++i) {
        GameObject* root = platform::CreateObject("Soldier");
        root->transform().SetPosition(
            {static_cast<float>(i % 5) * 3 - 6, 0, 8 + static_cast<float>(i / 5) * 4});
        root->transform().SetEulerAngles({0, 180, 0});
        npc::BuildSoldierFigure(*root, npc::LookOfSide(2));
        scene.soldiers.push_back(root);
    }
    GameObject* eye = platform::CreateObject("MainCamera");
    eye->SetTag(platform::Camera::kMainCameraTag);
    eye->transform().SetPosition({0, 1.6f, 0});
    eye->AddComponent<platform::Camera>([](platform::Camera& c) { c.fieldOfView = 65; });
    // A rifle of a dozen parts and its flash's light, in the view model's own depth range.
    for (int i = 0; i < 14; ++i) {
        GameObject* part = platform::CreateObject("GunPart", eye);
        part->transform().SetLocalPosition({0.19f, -0.2f, 0.4f + 0.04f * static_cast<float>(i)});
        part->transform().SetLocalScale({0.05f, 0.06f, 0.05f});
        part->AddComponent<MeshRenderer>([](MeshRenderer& m) {
            m.color = {0.33f, 0.34f, 0.37f, 1};
            m.shine = 0.7f;
            m.viewModel = true;
        });
    }
    GameObject* lamp = platform::CreateObject("Lamp");
    lamp->transform().SetPosition({2, 2, 10});
    lamp->AddComponent<platform::PointLight>();
    return scene;
}

void RenderFrame(benchmark::State& state) {
    platform::World world;
    platform::Log::SetEcho(false);
    std::string error;
    std::unique_ptr<platform::Renderer> renderer = platform::Renderer::Open(
        {"RenderFrameBench", getenv("X_SMALL") ? 320 : 1280, getenv("X_SMALL") ? 180 : 720, false},
        error);
    if (!renderer) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    renderer->SetVsync(false);
    const Scene scene =
        BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> frames;
    double step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step += 1.0 / 60;
        for (GameObject* soldier : scene.soldiers)
            soldier->transform().Translate({0.01f * static_cast<float>(std::sin(step)), 0, 0});
        world.Step(1.0 / 60);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        renderer->Draw(world);
        renderer->Present();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
    state.counters["fps"] = 1000 / median;
    state.counters["meshes"] = static_cast<double>(renderer->MeshesDrawn());
    state.counters["draw_calls"] = static_cast<double>(renderer->DrawCalls());
}

}  // namespace

// Boxes of scenery, soldiers.
BENCHMARK(RenderFrame)
    ->Args({300, 20})
    ->Args({600, 20})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
