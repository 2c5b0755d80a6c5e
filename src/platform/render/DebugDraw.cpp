/*
 * Keeps one list of debug shapes per world and refills it in the draw phase while drawing is on.
 * Collect empties the list and calls the sources, whose calls to Sphere and Line come back through
 * State() and append to that same list.
 */
#include "platform/render/DebugDraw.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {
namespace {

struct DebugShapes {
    explicit DebugShapes(World& world) {
        world.AddHook(World::Phase::Draw, [this] {
            if (enabled) Collect();
        });
    }
    // The draw hook holds this object's address, so it must stay where it was built.
    DebugShapes(DebugShapes&&) = delete;

    void Collect();

    bool enabled = false;
    std::vector<DebugShape> shapes;
    std::vector<Component*> sources;  // scratch
};

void DebugShapes::Collect() {
    shapes.clear();
    sources.clear();
    World::Current().FindComponents<Component>(sources);
    // DebugShapeSource is not a Component, so only a run-time cast can tell which components
    // implement it.
    for (Component* component : sources)
        if (auto* source = dynamic_cast<DebugShapeSource*>(component)) source->OnDrawGizmos();
}

DebugShapes& State() {
    return World::Current().Service<DebugShapes>();
}

}  // namespace

void DebugDraw::SetEnabled(bool enabled) {
    DebugShapes& state = State();
    state.enabled = enabled;
    // With collecting stopped nothing else would empty the list, and the last frame's shapes would
    // linger.
    if (!enabled) state.shapes.clear();
}

bool DebugDraw::Enabled() {
    return State().enabled;
}

void DebugDraw::Sphere(Vector3 center, float radius, Color color) {
    DebugShapes& state = State();
    if (!state.enabled) return;
    state.shapes.push_back({DebugShape::Kind::Sphere, center, center, radius, color});
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color) {
    DebugShapes& state = State();
    if (!state.enabled) return;
    state.shapes.push_back({DebugShape::Kind::Line, from, to, 0, color});
}

const std::vector<DebugShape>& DebugDraw::Shapes() {
    return State().shapes;
}

void DebugDraw::Collect() {
    State().Collect();
}

}  // namespace platform
