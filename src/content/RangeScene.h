#pragma once

namespace content {

// The soldiers' proving ground, the scene "Range": an open field with a wall, a guard behind
// it facing the player's start ("Guard", at (0, 0, 10) facing -z), a soldier walking a
// rectangle far from the start ("Patrol" on "Route1": (22, 0, 10), (22, 0, 25), (28, 0, 25),
// (28, 0, 10)), a companion beside the start waiting for orders ("Ally", at (-2, 0, -20)) and
// the player at (0, 0, -15) facing +z; walking into "MoveTrigger" (4 x 4 m round (-10, -15))
// sends the companion to "AllyPost" at (-10, 0, -4). No mission rules run there; scripts load it
// to watch what soldiers do.
void BuildRangeScene();

}  // namespace content
