#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class World;

// The fingers on the screen of a world. Each finger works the widgets through a PointerRouter
// of its own (a finger's: it presses touch-only areas), so several press, drag and hold at
// once: a thumb on the stick, another turning the view, a third on the fire button. The window
// feeds its finger events here and the script driver its touch commands, the same way. A
// finger that lands on no widget does nothing. Positions are fractions of the window: x right,
// y up; a point that is no number is ignored (a finger lifted at one lifts where it was).
class Touches {
public:
    // A finger down at a point. An id already down is lifted first.
    static void Down(World& world, std::int64_t id, Vector2 at);
    // A finger that is down moved; an unknown id is ignored.
    static void Move(World& world, std::int64_t id, Vector2 at);
    // A finger lifted where it was last (or at `at`); an unknown id is ignored.
    static void Up(World& world, std::int64_t id);
    static void Up(World& world, std::int64_t id, Vector2 at);
    // Every finger is lost at once (the window lost focus): presses end without clicks.
    static void CancelAll(World& world);
    // How many fingers are down, and whether this one is.
    static int Count(World& world);
    static bool IsDown(World& world, std::int64_t id);
};

}  // namespace platform
