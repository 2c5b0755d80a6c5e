// What figures and sound cost a frame: 64 soldiers of a dozen parts each walking, running and
// firing through cross-fades on two layers; and a frame of sound with a busy firefight's voices
// (footsteps, shots and impacts starting as older ones end, music looping) following moving
// emitters. Both report their heap allocations per warm frame, which should be none.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using platform::AnimationClip;
using platform::AnimatorController;
using platform::GameObject;
using platform::Vector3;

constexpr double kFrame = 1.0 / 60;

// A soldier's parts: hips, two legs with shins, torso, head, two arms with forearms, a rifle.
GameObject* BuildSoldier(platform::World& world, int index) {
    // The clips below find parts by their path under this root, such as Hips/LeftLeg/Shin, so
    // renaming or moving a part here means changing those paths too.
    GameObject* root = world.CreateObject("Soldier" + std::to_string(index));
    GameObject* hips = world.CreateObject("Hips", root);
    for (const char* side : {"Left", "Right"}) {
        GameObject* leg = world.CreateObject(std::string(side) + "Leg", hips);
        world.CreateObject("Shin", leg);
    }
    GameObject* torso = world.CreateObject("Torso", hips);
    world.CreateObject("Head", torso);
    // Overwritten on each pass, so after the loop it is the forearm of the side listed last.
    // Listing Right last is what gives the rifle the path that the Fire clip moves.
    GameObject* hand = nullptr;
    for (const char* side : {"Left", "Right"}) {
        GameObject* arm = world.CreateObject(std::string(side) + "Arm", torso);
        hand = world.CreateObject("Forearm", arm);
    }
    world.CreateObject("Rifle", hand);  // in the right forearm
    return root;
}

// One looping step cycle. The legs swing half a cycle apart and the shins bend in turn; each
// moving part ends on the value it began with, so the loop has no jump. With 1 s and a swing of
// 30, the left leg goes 30, -30, 30 at 0, 0.5 and 1 s, the left shin bends most at 0.25 s and the
// right at 0.75 s.
std::shared_ptr<const AnimationClip> Stride(const char* name, float seconds, float swing) {
    const float half = seconds / 2;
    return AnimationClip::Build(name, seconds)
        .Euler("Hips/LeftLeg",
               {{0, {swing, 0, 0}}, {half, {-swing, 0, 0}}, {seconds, {swing, 0, 0}}})
        .Euler("Hips/RightLeg",
               {{0, {-swing, 0, 0}}, {half, {swing, 0, 0}}, {seconds, {-swing, 0, 0}}})
        .Euler("Hips/LeftLeg/Shin", {{0, {0, 0, 0}}, {half / 2, {swing, 0, 0}}, {half, {0, 0, 0}}})
        .Euler("Hips/RightLeg/Shin",
               {{half, {0, 0, 0}}, {half * 1.5f, {swing, 0, 0}}, {seconds, {0, 0, 0}}})
        .Position("Hips", {{0, {0, 1, 0}},
                           {half / 2, {0, 1.04f, 0}},
                           {half, {0, 1, 0}},
                           {half * 1.5f, {0, 1.04f, 0}},
                           {seconds, {0, 1, 0}}})
        .Euler("Hips/Torso/LeftArm",
               {{0, {-swing / 2, 0, 0}}, {half, {swing / 2, 0, 0}}, {seconds, {-swing / 2, 0, 0}}})
        .Done();
}

// Three layers work together: Base picks the gait from AnimState, Upper overrides the right arm
// alone with the aiming pose, and Recoil adds the kick on top of both.
std::shared_ptr<const AnimatorController> SoldierController() {
    // A single key per part makes this a held pose, not a motion.
    auto aim = AnimationClip::Build("Aim", 1)
                   .Euler("Hips/Torso/RightArm", {{0, {-85, 0, 0}}})
                   .Euler("Hips/Torso/RightArm/Forearm", {{0, {-10, 0, 0}}})
                   .Done();
    // Starts and ends at zero because it plays on the additive layer: the push peaks at 0.04 s and
    // leaves no offset behind at 0.15 s.
    auto fire = AnimationClip::Build("Fire", 0.15f)
                    .Position("Hips/Torso/RightArm/Forearm/Rifle",
                              {{0, {0, 0, 0}}, {0.04f, {0, 0.01f, -0.06f}}, {0.15f, {0, 0, 0}}})
                    .Euler("Hips/Torso", {{0, {0, 0, 0}}, {0.04f, {-4, 0, 0}}, {0.15f, {0, 0, 0}}})
                    .Done();
    return AnimatorController::Build()
        .Int("AnimState")
        .Trigger("Attack")
        .Layer("Base")
        .State("Idle")
        .State("Walk", Stride("Walk", 1, 30))
        .State("Run", Stride("Run", 0.6f, 50))
        .FromAnyState("Idle")
        .When("AnimState", platform::ConditionMode::Equals, 0)
        .Blend(0.2f)
        .FromAnyState("Walk")
        .When("AnimState", platform::ConditionMode::Equals, 1)
        .Blend(0.2f)
        .FromAnyState("Run")
        .When("AnimState", platform::ConditionMode::Equals, 2)
        .Blend(0.2f)
        .Layer("Upper", platform::LayerBlending::Override)
        .Mask({"Hips/Torso/RightArm"})
        .State("Aim", aim)
        .Layer("Recoil", platform::LayerBlending::Additive)
        .State("Still")
        .State("Kick", fire)
        .Loop(false)
        .FromAnyState("Kick", true)
        .When("Attack")
        .Transition("Kick", "Still")
        .ExitTime(1)
        .Done();
}

void AnimatorFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    platform::World world;
    platform::Log::SetEcho(false);
    std::shared_ptr<const AnimatorController> controller = SoldierController();
    std::vector<platform::Animator*> animators;
    for (int i = 0; i < soldiers; ++i) {
        // The body is built before the Animator is added, so the parts that the clips name already
        // exist.
        auto* animator = BuildSoldier(world, i)->AddComponent<platform::Animator>();
        animator->SetController(controller);
        animators.push_back(animator);
    }
    // Warm: every state, fade and trigger once.
    int frame = 0;
    auto drive = [&] {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Each soldier runs 7 frames ahead of the one before, which spreads state changes and
            // shots over the frames. Soldier 10 at frame 300 has phase (300 + 70) % 240 = 130, and
            // 130 / 80 = 1, so it walks; soldier 0 has phase 60, so it idles and, as 60 divides by
            // 30, fires.
            const int phase = (frame + static_cast<int>(i) * 7) % 240;
            animators[i]->SetInteger("AnimState", phase / 80);  // idle, walk, run
            if (phase % 30 == 0) animators[i]->SetTrigger("Attack");
        }
        world.Step(kFrame);
        ++frame;
    };
    // 300 frames cover more than one whole 240-frame cycle, so whatever its offset, each soldier
    // has been through all three gaits before counting starts.
    for (int i = 0; i < 300; ++i) drive();

    const std::uint64_t before = AllocationCount();
    for (auto _ : state) drive();
    // The right side of the assignment is evaluated first, so the count is read before the counter
    // map allocates its new entry.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // An item is one soldier for one frame, which makes the runs with 64 and 256 soldiers
    // comparable.
    state.SetItemsProcessed(state.iterations() * soldiers);
}
BENCHMARK(AnimatorFrame)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// A flat level of 0.25 instead of a wave: the mixer has samples to read, and their shape does not
// matter here. At 22050 Hz, 0.5 s gives 11025 samples.
std::shared_ptr<const platform::AudioClip> Tone(const std::string& name, float seconds) {
    return platform::AudioClip::FromSamples(
        name, std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.25f), 22050);
}

void SoundFrame(benchmark::State& state) {
    const int emitters = static_cast<int>(state.range(0));
    platform::World world;
    platform::Log::SetEcho(false);
    world.CreateObject("Camera")->AddComponent<platform::AudioListener>();
    world.CreateObject("Music")->AddComponent<platform::AudioSource>([](platform::AudioSource& s) {
        s.clip = Tone("Music/loop", 20);
        // Looping keeps the music going however many iterations the benchmark library chooses to
        // run.
        s.loop = true;
        s.group = platform::AudioGroup::Music;
    });
    // Both clips are made once, before the warm-up, so starting a sound in a measured frame does
    // not include building its samples.
    auto step = Tone("Sounds/footstep", 0.1f);
    auto shot = Tone("Sounds/shot", 0.5f);
    std::vector<platform::AudioSource*> sources;
    for (int i = 0; i < emitters; ++i) {
        GameObject* soldier = world.CreateObject("Soldier" + std::to_string(i));
        sources.push_back(
            soldier->AddComponent<platform::AudioSource>([](platform::AudioSource& s) {
                s.spatialBlend = 1;
                s.maxDistance = 30;
                s.rolloffMode = platform::AudioRolloff::Linear;
                // These sources have no clip of their own; they sound only through PlayOneShot in
                // the loop below.
                s.playOnAwake = false;
            }));
    }
    int frame = 0;
    auto drive = [&] {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // A 60-frame cycle, shifted by 5 frames per emitter, so footsteps start on every fifth
            // frame, from five or six of 64 emitters at a time.
            const int phase = (frame + static_cast<int>(i) * 5) % 60;
            // Rows of eight, 3 apart, drifting along x: emitter 10 at frame 100 stands at x = 2 *
            // 3 + 1 = 7, z = 3.
            sources[i]->transform().SetPosition(
                {static_cast<float>(i % 8) * 3 + frame * 0.01f, 0, static_cast<float>(i / 8) * 3});
            if (phase == 0) sources[i]->PlayOneShot(step, 0.5f);
            // Every third emitter also shoots, 30 frames after its footstep. The shot's 0.5 s
            // fills the other half of the cycle, so voices keep ending as new ones start.
            if (phase == 30 && i % 3 == 0) sources[i]->PlayOneShot(shot);
        }
        world.Step(kFrame);
        ++frame;
    };
    // Two full cycles: each emitter has started each of its sounds twice before counting begins.
    for (int i = 0; i < 120; ++i) drive();

    const std::uint64_t before = AllocationCount();
    for (auto _ : state) drive();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // A snapshot taken after the last frame, not a mean over the run.
    int playing = 0;
    for (const auto& voice : platform::Audio::Mixer()->Voices()) playing += voice.playing ? 1 : 0;
    state.counters["voices"] = playing;
}
BENCHMARK(SoundFrame)->Arg(64)->Unit(benchmark::kMicrosecond);

// The device's side: one buffer of 1024 stereo frames mixed from every voice.
void MixBuffer(benchmark::State& state) {
    // A mixer of its own, apart from the one that Audio::Mixer() returns, so no world or source
    // takes part in the timing.
    platform::AudioMixer mixer;
    mixer.SetOutputAttached(true);
    auto clip = Tone("Sounds/long", 30);
    for (int i = 0; i < platform::AudioMixer::kVoiceCount; ++i) {
        const int voice = mixer.Start(nullptr, clip, true, 1, true, 0);
        mixer.Voices()[static_cast<std::size_t>(voice)].gains = {0.5f, 0.4f};
        // Each voice gets its own rate, 19845 for voice 0 and 20506.5 for voice 10, so the voices
        // drift apart in the clip they share.
        mixer.Voices()[static_cast<std::size_t>(voice)].rate = 22050.0f * (0.9f + 0.003f * i);
    }
    // Called once, after the voices are set up and before the first Render, so the loop times the
    // mixing alone.
    mixer.Publish();
    // 1024 frames of two channels, allocated outside the loop and reused.
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024, 44100);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are stereo frames. One buffer holds 1024 / 44100 s, about 23.2 ms of sound, which is
    // the time a mix has to stay under to keep up with playback.
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
