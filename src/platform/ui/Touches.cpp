#include "platform/ui/Touches.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/PointerRouter.h"

namespace platform {
namespace {

struct Finger {
    std::int64_t id = 0;
    Vector2 at;
    std::unique_ptr<PointerRouter> router;
};

// The current fingers of a world. Few at a time: a linear search.
struct TouchState {
    std::vector<Finger> fingers;
};

std::vector<Finger>& Fingers(World& world) {
    return world.Service<TouchState>().fingers;
}

Finger* Find(World& world, std::int64_t id) {
    for (Finger& finger : Fingers(world))
        if (finger.id == id) return &finger;
    return nullptr;
}

// Takes the finger out of the list before its router lets go, since what it lets go of may
// put other fingers down or up.
std::unique_ptr<PointerRouter> Remove(World& world, std::int64_t id, Vector2& at) {
    auto& fingers = Fingers(world);
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i].id != id) continue;
        std::unique_ptr<PointerRouter> router = std::move(fingers[i].router);
        at = fingers[i].at;
        fingers.erase(fingers.begin() + static_cast<std::ptrdiff_t>(i));
        return router;
    }
    return nullptr;
}

// A point that is no number (a faulty driver) is no touch: it would reach the widgets' values
// (a stick's axes, and through them the player's walk) as NaN.
bool IsPoint(Vector2 at) {
    return std::isfinite(at.x) && std::isfinite(at.y);
}

}  // namespace

void Touches::Down(World& world, std::int64_t id, Vector2 at) {
    if (!IsPoint(at)) return;
    if (Find(world, id)) Up(world, id);
    auto router = std::make_unique<PointerRouter>();
    router->finger = true;
    // Finger ids are the device's; the events carry their low bits, enough to tell fingers
    // apart.
    router->pointerId = static_cast<int>(id & 0x7fffffff);
    PointerRouter& pointer = *router;
    Fingers(world).push_back({id, at, std::move(router)});
    pointer.Press(world, at);
}

void Touches::Move(World& world, std::int64_t id, Vector2 at) {
    Finger* finger = Find(world, id);
    if (!finger || !IsPoint(at)) return;
    finger->at = at;
    finger->router->Move(at);
}

void Touches::Up(World& world, std::int64_t id) {
    Vector2 at;
    if (std::unique_ptr<PointerRouter> router = Remove(world, id, at)) router->Release(world, at);
}

void Touches::Up(World& world, std::int64_t id, Vector2 at) {
    if (!IsPoint(at)) {
        Up(world, id);
        return;
    }
    Vector2 last;
    if (std::unique_ptr<PointerRouter> router = Remove(world, id, last)) {
        router->Move(at);
        router->Release(world, at);
    }
}

void Touches::CancelAll(World& world) {
    std::vector<Finger> lost = std::move(Fingers(world));
    Fingers(world).clear();
    for (Finger& finger : lost) finger.router->Cancel();
}

int Touches::Count(World& world) {
    return static_cast<int>(Fingers(world).size());
}

bool Touches::IsDown(World& world, std::int64_t id) {
    return Find(world, id) != nullptr;
}

}  // namespace platform
