// The mission maps as data. Each is a place: buildings with doors, windows and inner walls, a
// two-storey building reached by outside stairs, towers, vehicles, crates, barrels and
// containers as cover, and a wall round it all. Every map has patrol routes, guards at their
// posts, a hunters' spawner, and player starts at its south end, well away from the soldiers.
// The content test checks that every spawner, waypoint, soldier and start stands on the
// navigation mesh and can be walked to, and that the upper floors can be reached.

#include <vector>

#include "content/MissionMaps.h"

namespace content {
namespace {
using platform::Vector3;
using M = Material;
using S = Side;

// A hunters' spawner waits this long before its first soldier, so that the player meets the
// patrols and guards first.
constexpr float kHunterDelay = 25;
// Heights of an upper floor and of a ground floor inside a building.
constexpr float kUp = FloorHeight(1);
// Props and soldiers inside a building take this as their y, because the slab's top lies 0.1 m
// above a base set at 0; with y 0 they would sink that far below the floor. Anything piled higher
// adds to it: the small crate in Compound's storehouse stands at kIn + 1.2f, on a 1.2 m crate
// whose base is at kIn. A SceneryBox is placed by its centre instead, so half its height goes on
// top: the 0.8 m high table in the headquarters has y 0.5, which puts its underside at 0.5 - 0.4 =
// 0.1, level with the slab.
constexpr float kIn = kGroundFloorTop;
// Sandbag lines and low walls.
constexpr float kSandbagHeight = 1.1f;
// Only Sandbags() reads this and the height above it, so a change reaches each line built through
// that function, but not the barriers by the Outpost's depot: those are written as a full Wall,
// 1.4 m high and 1.1 m thick. Soldiers posted behind sandbags have fixed world positions of their
// own: z -24 for the line at z -26 in Compound, z -16.5 for the one at -18 and 29.5 for the one at
// 28 in the Outpost. A thicker line does not push them back; it eats into that distance of 1.5 to
// 2 m.
constexpr float kSandbagThickness = 0.8f;
constexpr float kLowWallHeight = 1.2f;

// Both points are world positions on the ground, and the base height comes from `from` alone. A
// call makes one straight line, so a post with corners takes several calls that share end points:
// in the Outpost, (-3, 28) to (3, 28), (-3, 28) to (-3, 31) and (3, 28) to (3, 31) make three
// sides of a box that stays open to the north, where the soldier at z 29.5 stands inside. When one
// of these lines is moved, the shared ends of its neighbours must move with it or the corner
// opens.
Wall Sandbags(Vector3 from, Vector3 to) {
    return {from, to, kSandbagHeight, kSandbagThickness, M::Sandbag, {}};
}
// The material can be left out for concrete; the Outpost passes M::Mud to match its houses. As
// with sandbags, passages and corners come from how the calls are laid out. In Compound the walls
// at z -40 end at x -2 and start again at x 2, so a 4 m passage stays open on the road north from
// the player's first start at z -52. The two walls that meet at (46, -22) share that point and
// form an L. Moving one of a pair alone narrows the passage or breaks the corner.
Wall LowWall(Vector3 from, Vector3 to, M material = M::Concrete) {
    // Height and thickness have to be given here, since Wall's own defaults are those of a
    // building's outer wall, 3.0 m and 0.25 m. The 0.35 makes a low wall thicker than that but
    // less than half as thick as a sandbag line. The order is that of Wall's members, with two
    // floats side by side that the compiler cannot tell apart. No gaps are passed, so a low wall
    // that needs a gate must be split in two or written as a full Wall, as the Outpost's yard wall
    // with its 2 m gate is.
    return {from, to, kLowWallHeight, 0.35f, material, {}};
}
// `at` is the middle of the container's base, so one standing on another takes the lower one's
// base height plus 2.6 m. In Compound the red one at z -12.5 lies midway between those at z -14
// and z -11 and rests on both. The layouts count on a yaw of 90 degrees laying the 6 m side along
// x: containers at x 20, 27 and 34 then leave 1 m between their ends, while those at z -14 and -11
// leave 0.6 m between their 2.4 m wide bodies. Turning one without respacing its row can make
// neighbours overlap.
Prop Container(Vector3 at, float yaw, M paint) {
    // The kind alone stands for the container's size; a Prop has no extents, so a box of another
    // size has to be written under .cover, as the two on Harbour's ship are. The yaw is in
    // degrees, and the maps use small departures from 90, such as 88, 92 or 95, on upper
    // containers so that a stack does not line up exactly. The paint goes into the Prop's
    // material, which would otherwise be its default, wood.
    return {PropKind::Container, at, yaw, paint};
}
// There is no yaw to pass, and without a paint the barrel is rusty metal. `at` is the middle of
// its base, with y 0 in all the calls below. Barrels are grouped by giving each its own position,
// and nothing here keeps them apart, so the distance between middles is the caller's to watch. The
// closest pair, in Harbour's fuel depot, differs by 0.6 m in x and 0.5 m in z, about 0.78 m in a
// straight line; others in groups stand roughly 0.8 to 1.3 m apart.
Prop Barrel(Vector3 at, M paint = M::RustyMetal) {
    // The 0 fills the yaw so that the paint lands in the material after it. It cannot be dropped:
    // the values are matched by position, and Material is an enum class that does not convert to a
    // float, so the paint in the yaw's place would not compile. Props written out in the tables
    // rely on the same order but may stop early, as {PropKind::Crate, {20, 0, 26}} does, and then
    // get yaw 0 and wood from the struct.
    return {PropKind::Barrel, at, 0, paint};
}

// A walled compound on grass: a two-storey headquarters at the middle, barracks to the west, a
// garage to the east, a storehouse and two watchtowers to the north, a guardhouse by the south
// gate where the player comes in.
MissionMapDesign Compound() {
    // Members are named in the order the struct declares them, as C++ requires; one left out, such
    // as the ramps here, keeps its default. Openings, partitions and stairs are in a building's
    // own axes, everything else in the world's, so moving a building means moving its contents and
    // routes too. The headquarters' middle is at z 8, and its stairs on the east side at offset 3
    // lead to a door at z 8 + 3 = 11, where the second route enters at (7.5, kUp, 11). It then
    // needs the upper partition's doorway, at z 8 - 5.75 + 8 = 10.25, to reach x -6.
    return {
        .name = "Compound",
        .groundSize = 120,
        .ground = M::Grass,
        .perimeterHeight = 3.5f,
        .perimeter = M::Concrete,
        .patches =
            {
                {0, -2, 96, 88, M::Dirt},
                {0, -30, 6, 58, M::Asphalt, 0, 1},  // the road from the gate
                {0, -4, 84, 6, M::Asphalt, 0, 1},
                {34, 5, 14, 7, M::Concrete, 0, 2},  // before the garage
                {0, 8, 22, 16, M::Paving, 0, 2},    // round the headquarters
            },
        .buildings =
            {
                {
                    .name = "Headquarters",
                    .center = {0, 0, 8},
                    .width = 18,
                    .depth = 12,
                    .storeys = 2,
                    .walls = M::Plaster,
                    .floor = M::Concrete,
                    .roof = M::DarkMetal,
                    .openings =
                        {
                            {S::South, 0},
                            {S::South, -5.5f, true},
                            {S::South, 5.5f, true},
                            {S::North, 4},
                            {S::North, -4, true},
                            {S::West, -3, true},
                            {S::West, 3, true},
                            {S::East, -4, true},
                            {S::South, -6, true, 1},
                            {S::South, -2, true, 1},
                            {S::South, 2, true, 1},
                            {S::South, 6, true, 1},
                            {S::North, -5, true, 1},
                            {S::North, 0, true, 1},
                            {S::North, 5, true, 1},
                            {S::West, -3, true, 1},
                            {S::West, 3, true, 1},
                            {S::East, -3, true, 1},
                        },
                    .partitions =
                        {
                            {2, -5.75f, 2, 5.75f, 3, 0},
                            {-3, -5.75f, -3, 5.75f, 8, 1},
                        },
                    .stairs = {{S::East, 3}},
                },
                {
                    .name = "Barracks",
                    .center = {-34, 0, 12},
                    .width = 10,
                    .depth = 24,
                    .walls = M::Brick,
                    .roof = M::Concrete,
                    .openings =
                        {
                            {S::East, -7},
                            {S::East, 5},
                            {S::East, -2, true},
                            {S::East, 9.5f, true},
                            {S::South, 0},
                            {S::West, -8, true},
                            {S::West, 0, true},
                            {S::West, 8, true},
                            {S::North, 0, true},
                        },
                    .partitions = {{-4.75f, 0, 4.75f, 0, 7}},
                },
                {
                    .name = "Garage",
                    .center = {34, 0, 16},
                    .width = 14,
                    .depth = 12,
                    .walls = M::Metal,
                    .roof = M::RustyMetal,
                    .openings =
                        {
                            {S::South, -2, false, 0, 5},
                            {S::South, 4.5f, true},
                            {S::West, 3},
                            {S::North, -3, true},
                            {S::North, 3, true},
                        },
                },
                {
                    .name = "Storehouse",
                    .center = {-8, 0, 36},
                    .width = 12,
                    .depth = 8,
                    .walls = M::Wood,
                    .floor = M::Planks,
                    .roof = M::Planks,
                    .openings =
                        {
                            {S::South, -2},
                            {S::South, 3, true},
                            {S::East, 0},
                            {S::North, 0, true},
                        },
                },
                {
                    .name = "Guardhouse",
                    .center = {-14, 0, -44},
                    .width = 6,
                    .depth = 5,
                    .walls = M::Concrete,
                    .roof = M::DarkMetal,
                    .openings =
                        {
                            {S::North, 0},
                            {S::South, 0, true},
                            {S::East, 0, true},
                            {S::West, 0, true},
                        },
                },
            },
        .platforms =
            {
                {{50, 0, 50}, 4, 4, 4, S::South, true},
                {{-50, 0, 50}, 4, 4, 4, S::South, true},
            },
        .walls =
            {
                Sandbags({-22, 0, -26}, {-10, 0, -26}),
                Sandbags({18, 0, -30}, {28, 0, -27}),
                Sandbags({-4, 0, 22}, {4, 0, 22}),
                LowWall({36, 0, -22}, {46, 0, -22}),
                LowWall({46, 0, -22}, {46, 0, -12}),
                LowWall({-6, 0, -40}, {-2, 0, -40}),
                LowWall({2, 0, -40}, {6, 0, -40}),
            },
        .vehicles =
            {
                {VehicleKind::Truck, {22, 0, 2}, 170, M::Olive},
                {VehicleKind::Jeep, {16, 0, -6}, 75, M::Olive},
                {VehicleKind::Car, {32.5f, kIn, 15}, 180, M::RedPaint},
                {VehicleKind::Truck, {-18, 0, 44}, 90, M::GreenPaint},
                {VehicleKind::Jeep, {-22, 0, -44}, 0, M::Sand},
            },
        .props =
            {
                Container({-24, 0, -14}, 90, M::BluePaint),
                Container({-24, 0, -11}, 90, M::GreenPaint),
                Container({-24, 2.6f, -12.5f}, 95, M::RedPaint),
                Barrel({40, 0, -16}),
                Barrel({40.7f, 0, -16.5f}, M::BluePaint),
                Barrel({39.5f, 0, -15.3f}),
                Barrel({41.2f, 0, -15.6f}, M::BluePaint),
                Barrel({27.5f, 0, 8}),
                Barrel({28.3f, 0, 8.4f}),
                Barrel({-29, 0, -3}, M::GreenPaint),
                {PropKind::CrateStack, {-6, 0, -20}},
                {PropKind::Crate, {6, 0, -28}, 20},
                {PropKind::CrateStack, {-30, 0, -20}, 90},
                {PropKind::Crate, {20, 0, 26}},
                {PropKind::SmallCrate, {21.4f, 0, 26.3f}, 15},
                {PropKind::CrateStack, {5, 0, 26}},
                {PropKind::Crate, {-16, 0, 20}, 30},
                {PropKind::Pallet, {-16, 0, 18}},
                {PropKind::CrateStack, {-6, kIn, 11.5f}},
                {PropKind::Crate, {6, kUp, 4}},
                {PropKind::Crate, {-12, kIn, 38}},
                {PropKind::SmallCrate, {-12, kIn + 1.2f, 38}, 20},
                {PropKind::CrateStack, {38, kIn, 20}},
                // trees on the grass along the wall
                {PropKind::Tree, {54, 0, -40}},
                {PropKind::Tree, {55, 0, -22}, 40},
                {PropKind::Tree, {54, 0, 2}, 10},
                {PropKind::Tree, {55, 0, 22}, 70},
                {PropKind::Tree, {-54, 0, -38}, 25},
                {PropKind::Tree, {-55, 0, -14}},
                {PropKind::Tree, {-54, 0, 12}, 50},
                {PropKind::Tree, {-55, 0, 32}, 5},
                {PropKind::Tree, {-34, 0, 55}, 30},
                {PropKind::Tree, {-14, 0, 55}},
                {PropKind::Tree, {16, 0, 55}, 60},
                {PropKind::Tree, {36, 0, 54}, 20},
                {PropKind::Tree, {-30, 0, -54}, 45},
                {PropKind::Tree, {28, 0, -55}},
            },
        .cover =
            {
                {{26.5f, 0.6f, 20}, {1.2f, 1.2f, 2}, M::DarkMetal},  // a generator
                {{0, 4, -8.5f}, {0.15f, 8, 0.15f}, M::Metal},        // the flagpole
                {{-37, 0.35f, 4}, {0.9f, 0.5f, 2}, M::Wood},         // bunks
                {{-37, 0.35f, 8}, {0.9f, 0.5f, 2}, M::Wood},
                {{-37, 0.35f, 16}, {0.9f, 0.5f, 2}, M::Wood},
                {{-37, 0.35f, 20}, {0.9f, 0.5f, 2}, M::Wood},
                {{-5, 0.5f, 5}, {2, 0.8f, 1}, M::Wood},  // a table downstairs
            },
        .spawners =
            {
                {{44, 0, 30}, 225, 1},
                {{-46, 0, 40}, 135, 2, 3},
                {{0, 0, 50}, 180, -1, 1, true, kHunterDelay},
                {{20, 0, 38}, 200},
            },
        .playerStarts = {{0, 0, -52}, {-40, 0, -52}, {40, 0, -52}},
        .routes =
            {
                // round the headquarters
                {{-12, 0, -2}, {14, 0, -2}, {14, 0, 18}, {-12, 0, 18}},
                // from the east yard up the outside stairs into the headquarters' upper floor
                {{30, 0, 2}, {10.5f, 0, 1.5f}, {7.5f, kUp, 11}, {-6, kUp, 6}},
                // west, by the barracks
                {{-24, 0, -4}, {-24, 0, 28}, {-44, 0, 30}, {-44, 0, -6}},
                // the north, past the storehouse
                {{-30, 0, 44}, {10, 0, 46}, {40, 0, 40}},
            },
        .soldiers =
            {
                {{-6, kUp, 3.2f}, 180},  // at a window upstairs in the headquarters
                {{-16, 0, -24}, 180},    // behind the sandbags
                {{50, 4, 50.5f}, 200},   // on the north-east tower
                {{30, 0, 7}, 180},       // at the garage door
                {{-12, 0, 18}, 90, 0, 4},
                {{10, 0, 46}, 90, 3, 2},
                {{-3, 0, -49}, 0, -1, 1, 1, true},  // the companion at the gate
            },
    };
}

// A harbour on concrete: the quay and a ship to the north, a crane, a warehouse with an office
// inside to the west, a container yard to the east, a two-storey office to the south-east and
// a car park where the player comes in.
MissionMapDesign Harbour() {
    // Heights here are chained by hand. The loading platform is a box with centre y 0.6 and height
    // 1.2, so its top is at 1.2: the ramp's rise and the y of the crates and soldier on it must
    // equal that. The ramp starts at x -20 and runs 3.5 m to -16.5, past the platform's edge at
    // -17, which leaves no crack. On the ship the hull ends at 3.6, the deck at 3.8, and the
    // containers start there, 5.1 - 1.3. Patrolling soldiers name their route by its place in
    // .routes, counted from 0, so its order matters.
    return {
        .name = "Harbour",
        .groundSize = 140,
        .ground = M::Paving,
        .perimeterHeight = 3.5f,
        .perimeter = M::Concrete,
        .patches =
            {
                {0, 63.7f, 139, 11.4f, M::Water},
                {0, -10, 10, 100, M::Asphalt, 0, 1},
                {0, 44, 139, 8, M::Asphalt, 0, 1},
                {-14, -32, 16, 10, M::Asphalt, 0, 1},  // the car park
                {30, 25, 44, 44, M::Concrete, 0, 1},   // the container yard
            },
        .buildings =
            {
                {
                    .name = "Warehouse",
                    .center = {-40, 0, 10},
                    .width = 22,
                    .depth = 36,
                    .walls = M::Metal,
                    .floor = M::Concrete,
                    .roof = M::RustyMetal,
                    .openings =
                        {
                            {S::East, -8, false, 0, 5},
                            {S::East, 10},
                            {S::East, 2, true},
                            {S::East, 14, true},
                            {S::South, 0, false, 0, 4},
                            {S::West, -10, true},
                            {S::West, 0, true},
                            {S::West, 10, true},
                            {S::North, 0},
                        },
                    .partitions =
                        {
                            {-10.75f, 10, -3, 10, 4},
                            {-3, 10, -3, 17.75f},
                        },
                },
                {
                    .name = "Office",
                    .center = {30, 0, -30},
                    .width = 14,
                    .depth = 10,
                    .storeys = 2,
                    .walls = M::Plaster,
                    .floor = M::Concrete,
                    .roof = M::Concrete,
                    .openings =
                        {
                            {S::North, -3},
                            {S::South, 3},
                            {S::South, -3, true},
                            {S::North, 3, true},
                            {S::East, -2, true},
                            {S::East, 2, true},
                            {S::South, -4, true, 1},
                            {S::South, 0, true, 1},
                            {S::South, 4, true, 1},
                            {S::North, -4, true, 1},
                            {S::North, 4, true, 1},
                            {S::East, 0, true, 1},
                            {S::West, -3, true, 1},
                        },
                    .partitions =
                        {
                            {1, -4.75f, 1, 4.75f, 2},
                            {-1, -4.75f, -1, 4.75f, 7, 1},
                        },
                    .stairs = {{S::West, 2.8f}},
                },
                {
                    .name = "Shed",
                    .center = {-45, 0, -32},
                    .width = 12,
                    .depth = 8,
                    .walls = M::Brick,
                    .roof = M::RustyMetal,
                    .openings =
                        {
                            {S::East, 0},
                            {S::North, -3},
                            {S::South, 2, true},
                            {S::West, 0, true},
                            {S::North, 3, true},
                        },
                    .partitions = {{1, -3.75f, 1, 3.75f, 2}},
                },
                {
                    .name = "Gatehouse",
                    .center = {14, 0, -58},
                    .width = 5,
                    .depth = 5,
                    .walls = M::Brick,
                    .roof = M::DarkMetal,
                    .openings = {{S::West, 0}, {S::North, 0, true}, {S::East, 0, true}},
                },
            },
        .ramps = {{{-20, 0, 35}, 90, 1.2f, 3.5f, 3, M::Concrete}},
        .walls =
            {
                {{-69, 0, 57.5f}, {69, 0, 57.5f}, 1.0f, 0.4f, M::Concrete, {}},  // the quay edge
                LowWall({-20, 0, -45}, {-8, 0, -45}),
                LowWall({8, 0, -45}, {20, 0, -45}),
                Sandbags({-6, 0, 30}, {-1, 0, 30}),
                Sandbags({44, 0, -8}, {52, 0, -8}),
                Sandbags({-22, 0, -18}, {-16, 0, -20}),
            },
        .vehicles =
            {
                {VehicleKind::Truck, {5, 0, 20}, 0, M::BluePaint},
                {VehicleKind::Truck, {8, 0, -12}, 95, M::Olive},
                {VehicleKind::Car, {-17, 0, -32}, 0, M::WhitePaint},
                {VehicleKind::Car, {-13.5f, 0, -32.5f}, 5, M::RedPaint},
                {VehicleKind::Car, {-10, 0, -31.5f}, 180, M::BluePaint},
                {VehicleKind::Jeep, {12, 0, 40}, 45, M::YellowPaint},
                {VehicleKind::Jeep, {40, 0, -18}, 100, M::Olive},
            },
        .props =
            {
                // the container yard, in rows with lanes between
                Container({20, 0, 12}, 90, M::RedPaint),
                Container({27, 0, 12}, 90, M::BluePaint),
                Container({27, 2.6f, 12}, 88, M::OrangePaint),
                Container({34, 0, 12}, 90, M::GreenPaint),
                Container({22, 0, 22}, 90, M::BluePaint),
                Container({22, 2.6f, 22}, 92, M::GreenPaint),
                Container({29, 0, 22}, 90, M::YellowPaint),
                Container({40, 0, 22}, 90, M::RedPaint),
                Container({18, 0, 32}, 90, M::GreenPaint),
                Container({25, 0, 32}, 90, M::RedPaint),
                Container({38, 0, 32}, 90, M::BluePaint),
                Container({38, 2.6f, 32}, 90, M::BluePaint),
                Container({45, 0, 32}, 90, M::OrangePaint),
                Container({50, 0, 42}, 0, M::RedPaint),
                Container({53, 0, 42}, 0, M::WhitePaint),
                // inside the warehouse
                Container({-46, kIn, 0}, 0, M::OrangePaint),
                Container({-46, kIn, 7}, 0, M::BluePaint),
                {PropKind::CrateStack, {-35, kIn, 18}},
                {PropKind::CrateStack, {-36, kIn, 2}, 90},
                {PropKind::Crate, {-34, kIn, -4}, 10},
                {PropKind::Pallet, {-38, kIn, 22}},
                {PropKind::Pallet, {-36.5f, kIn, 22}},
                // on the quay and the loading platform
                {PropKind::CrateStack, {-30, 0, 50}},
                {PropKind::Crate, {25, 0, 51}, 30},
                {PropKind::Crate, {-10, 1.2f, 36}, 10},
                {PropKind::SmallCrate, {-14, 1.2f, 34.3f}},
                {PropKind::CrateStack, {-4, 0, -22}},
                {PropKind::Crate, {16, 0, -26}},
                {PropKind::Crate, {34, kIn, -27}},
                {PropKind::Crate, {34, kUp, -27}},
                Barrel({44, 0, 4}, M::BluePaint),
                Barrel({44.7f, 0, 4.4f}, M::BluePaint),
                Barrel({44.2f, 0, 5.2f}, M::RedPaint),
                Barrel({-26, 0, 40}),
                Barrel({-26.8f, 0, 40.4f}),
                Barrel({10, 0, 33}, M::GreenPaint),
                Barrel({-20, 0, -40}),
                // by the car park
                Container({-30, 0, -20}, 0, M::RedPaint),
                Container({-27, 0, -20}, 0, M::BluePaint),
                {PropKind::Pallet, {-33, 0, -24}},
                // the fuel depot in the south-west corner
                {PropKind::Tank, {-60, 0, -58}, 0, M::WhitePaint},
                {PropKind::Tank, {-60, 0, -52}, 0, M::WhitePaint},
                {PropKind::Tank, {-54, 0, -60}, 0, M::WhitePaint},
                Barrel({-55, 0, -53}, M::RedPaint),
                Barrel({-54.4f, 0, -53.5f}, M::RedPaint),
            },
        .cover =
            {
                // the loading platform the ramp climbs to
                {{-12, 0.6f, 35}, {10, 1.2f, 4}, M::Concrete},
                // the crane on the quay: four legs and the boom over the water
                {{10, 6, 46}, {0.8f, 12, 0.8f}, M::YellowPaint},
                {{20, 6, 46}, {0.8f, 12, 0.8f}, M::YellowPaint},
                {{10, 6, 56}, {0.8f, 12, 0.8f}, M::YellowPaint},
                {{20, 6, 56}, {0.8f, 12, 0.8f}, M::YellowPaint},
                {{15, 12.75f, 55}, {11, 1.5f, 24}, M::YellowPaint},
                {{15, 11, 48}, {3, 2, 3}, M::DarkMetal},
                // the ship at the quay
                {{-10, 1.8f, 64}, {46, 3.6f, 8}, M::RedPaint},
                {{-10, 3.7f, 64}, {46, 0.2f, 8}, M::DarkMetal},
                {{-26, 5.8f, 64}, {8, 4, 6}, M::WhitePaint},
                {{-26, 8.3f, 64}, {5, 1, 4}, M::WhitePaint},
                {{-2, 5.1f, 64}, {6.06f, 2.6f, 2.44f}, M::BluePaint},
                {{5, 5.1f, 64}, {6.06f, 2.6f, 2.44f}, M::GreenPaint},
                // bollards along the quay
                {{-40, 0.4f, 56.8f}, {0.4f, 0.8f, 0.4f}, M::DarkMetal},
                {{-20, 0.4f, 56.8f}, {0.4f, 0.8f, 0.4f}, M::DarkMetal},
                {{0, 0.4f, 56.8f}, {0.4f, 0.8f, 0.4f}, M::DarkMetal},
                {{30, 0.4f, 56.8f}, {0.4f, 0.8f, 0.4f}, M::DarkMetal},
                {{50, 0.4f, 56.8f}, {0.4f, 0.8f, 0.4f}, M::DarkMetal},
                // desks in the office
                {{26, 0.5f, -33}, {2, 0.8f, 1}, M::Wood},
                {{34, kUp + 0.4f, -33}, {2, 0.8f, 1}, M::Wood},
            },
        .spawners =
            {
                {{50, 0, 50}, 225, 1},
                {{-55, 0, 45}, 135, 0},
                {{62, 0, 0}, 270, -1, 1, true, kHunterDelay},
                {{-20, 0, 50}, 180},
            },
        .playerStarts = {{0, 0, -62}, {-30, 0, -62}, {30, 0, -60}},
        .routes =
            {
                // along the quay
                {{-40, 0, 52}, {0, 0, 52}, {35, 0, 52}},
                // the container yard's lanes
                {{18, 0, 17}, {45, 0, 17}, {45, 0, 27}, {18, 0, 27}},
                // up the office's outside stairs and through its upper floor
                {{16, 0, -20}, {24.5f, kUp, -27.2f}, {33, kUp, -31}},
                // round the warehouse
                {{-25, 0, -12}, {-25, 0, 32}, {-55, 0, 32}, {-55, 0, -12}},
            },
        .soldiers =
            {
                {{-12, 1.2f, 35}, 180},      // on the loading platform
                {{33, kUp, -33.5f}, 180},    // at an upstairs window of the office
                {{-40, kIn, -5}, 180},       // inside the warehouse's south door
                {{45, 0, 27}, 270, 1, 3},    // walking the container yard
                {{-55, 0, 32}, 180, 3, 3},   // walking round the warehouse
                {{8, 0, -58}, 0, -1, 1, 1},  // a companion waiting for orders
            },
    };
}

// A desert outpost of mud houses along two dirt streets: barracks to the west, a two-storey
// house to the east, a depot, two watchtowers in the north corners, sandbag posts and a
// checkpoint on the street the player comes up.
MissionMapDesign Outpost() {
    // The yard wall's gap has its middle 6 m from z -4, at z 2, and is 2 m wide, so it opens from
    // z 1 to 3; its top equals the wall's 2.2 m, so nothing is left overhead. The stalls' awnings
    // are not solid, unlike the tables under them. A tower's soldier stands at y 4.5, the deck's
    // height, and must follow it. The stairs at House4's south side have offset 2.8, which puts
    // the upper door at x 15 + 2.8 = 17.8, the x at which the third route goes in.
    return {
        .name = "Outpost",
        .groundSize = 100,
        .ground = M::Sand,
        .perimeterHeight = 3.5f,
        .perimeter = M::Mud,
        .patches =
            {
                {0, 0, 7, 99, M::Dirt},
                {0, 0, 99, 6, M::Dirt},
                {30, 30, 10, 8, M::Grass, 20, 1},
                {-16, 16, 20, 10, M::Dirt, 0, 1},  // the barracks' yard
            },
        .buildings =
            {
                {
                    .name = "House1",
                    .center = {-14, 0, -22},
                    .width = 8,
                    .depth = 6,
                    .walls = M::Mud,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings = {{S::East, 0}, {S::South, 0, true}, {S::North, 1.5f, true}},
                    .partitions = {{-1, -2.75f, -1, 2.75f, 1.5f}},
                },
                {
                    .name = "House2",
                    .center = {-14, 0, -10},
                    .width = 7,
                    .depth = 7,
                    .walls = M::Mud,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings = {{S::East, 1}, {S::North, 0, true}, {S::West, 0, true}},
                },
                {
                    .name = "House3",
                    .center = {14, 0, -20},
                    .width = 8,
                    .depth = 6,
                    .walls = M::Mud,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings =
                        {{S::West, 0}, {S::South, 0, true}, {S::East, 0, true}, {S::North, 0}},
                },
                {
                    .name = "House4",
                    .center = {15, 0, 14},
                    .width = 10,
                    .depth = 8,
                    .storeys = 2,
                    .walls = M::Plaster,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings =
                        {
                            {S::West, 0},
                            {S::North, 2},
                            {S::South, 0, true},
                            {S::East, -1, true},
                            {S::South, -3, true, 1},
                            {S::North, -2, true, 1},
                            {S::North, 2.5f, true, 1},
                            {S::West, 0, true, 1},
                            {S::East, 0, true, 1},
                        },
                    .partitions = {{0, -3.75f, 0, 3.75f, 5, 1}},
                    .stairs = {{S::South, 2.8f}},
                },
                {
                    .name = "Barracks",
                    .center = {-16, 0, 16},
                    .width = 16,
                    .depth = 6,
                    .walls = M::Plaster,
                    .floor = M::Concrete,
                    .roof = M::Concrete,
                    .openings =
                        {
                            {S::East, 0},
                            {S::South, -4},
                            {S::South, 4},
                            {S::South, -6.5f, true},
                            {S::South, 0, true},
                            {S::South, 6.5f, true},
                            {S::North, -4, true},
                            {S::North, 4, true},
                        },
                    .partitions = {{0, -2.75f, 0, 2.75f, 2.75f}},
                },
                {
                    .name = "Depot",
                    .center = {30, 0, -30},
                    .width = 10,
                    .depth = 8,
                    .walls = M::Brick,
                    .roof = M::RustyMetal,
                    .openings =
                        {
                            {S::North, -2, false, 0, 3},
                            {S::West, 1, true},
                            {S::East, 0, true},
                            {S::South, 2, true},
                        },
                },
                {
                    .name = "House5",
                    .center = {-34, 0, -30},
                    .width = 6,
                    .depth = 6,
                    .walls = M::Mud,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings = {{S::North, 0}, {S::East, 0, true}},
                },
                {
                    .name = "House6",
                    .center = {34, 0, 0},
                    .width = 8,
                    .depth = 8,
                    .walls = M::Mud,
                    .floor = M::Mud,
                    .roof = M::Mud,
                    .openings = {{S::West, 1}, {S::North, 0, true}, {S::South, -1, true}},
                    .partitions = {{-3.75f, 1, 3.75f, 1, 5}},
                },
            },
        .platforms =
            {
                {{-30, 0, 36}, 4, 4, 4.5f, S::East, true},
                {{38, 0, 38}, 4, 4, 4.5f, S::West, true},
            },
        .walls =
            {
                // the checkpoint on the main street
                Sandbags({-8, 0, -18}, {-3, 0, -18}),
                Sandbags({3, 0, -18}, {8, 0, -18}),
                // a sandbag post in the north
                Sandbags({-3, 0, 28}, {3, 0, 28}),
                Sandbags({-3, 0, 28}, {-3, 0, 31}),
                Sandbags({3, 0, 28}, {3, 0, 31}),
                // barriers filled with sand before the depot
                {{27, 0, -39}, {35, 0, -39}, 1.4f, 1.1f, M::Sandbag, {}},
                // a yard wall west of the barracks, with a gate
                {{-28, 0, -4}, {-28, 0, 8}, 2.2f, 0.4f, M::Mud, {{6, 2, 0, 2.2f}}},
                {{-28, 0, 8}, {-40, 0, 8}, 2.2f, 0.4f, M::Mud, {}},
                // low walls by the houses
                LowWall({6, 0, -8}, {6, 0, 2}, M::Mud),
                LowWall({-6, 0, 6}, {-6, 0, 10}, M::Mud),
            },
        .vehicles =
            {
                {VehicleKind::Jeep, {5, 0, -8}, 20, M::Olive},
                {VehicleKind::Jeep, {-6, 0, 24}, 200, M::Sand},
                {VehicleKind::Truck, {24, 0, 24}, 90, M::Olive},
                {VehicleKind::Car, {-5, 0, -38}, 60, M::RustyMetal},  // a burnt-out car
                {VehicleKind::Truck, {-36, 0, 0}, 0, M::Canvas},
            },
        .props =
            {
                Barrel({26, 0, -24}),
                Barrel({26.7f, 0, -24.5f}),
                Barrel({25.6f, 0, -25.2f}, M::GreenPaint),
                Barrel({-9, 0, 12}, M::BluePaint),
                Barrel({-30, 0, 4}),
                Barrel({40, 0, -10}),
                Barrel({40.6f, 0, -9.4f}),
                {PropKind::CrateStack, {10, 0, 4}},
                {PropKind::Crate, {-9, 0, -30}, 15},
                {PropKind::CrateStack, {30, kIn, -32}, 90},
                {PropKind::Crate, {33, kIn, -28}},
                {PropKind::Crate, {-20, 0, 26}},
                {PropKind::SmallCrate, {-18.6f, 0, 26.2f}, 25},
                {PropKind::Pallet, {38, 0, -37}},
                {PropKind::Crate, {38, 0.14f, -37}},
                {PropKind::CrateStack, {-40, 0, 20}},
                {PropKind::Crate, {18, kUp, 16}},
                {PropKind::Crate, {20, 0, 40}, 40},
                // palms by the water tank and along the wall
                {PropKind::Palm, {26, 0, 27.5f}},
                {PropKind::Palm, {34, 0, 33}, 30},
                {PropKind::Palm, {26.5f, 0, 33.5f}, 60},
                {PropKind::Palm, {-44, 0, -46}, 10},
                {PropKind::Palm, {44, 0, -46}, 50},
                {PropKind::Palm, {-46, 0, 26}, 20},
                {PropKind::Palm, {46, 0, 20}},
            },
        .cover =
            {
                // market stalls along the east-west street: tables under awnings
                {{-20, 0.45f, -4}, {2, 0.9f, 1}, M::Wood},
                {{-20, 2.3f, -4}, {2.4f, 0.05f, 1.6f}, M::RedPaint, {}, false},
                {{-14, 0.45f, -4.5f}, {2, 0.9f, 1}, M::Wood},
                {{-14, 2.3f, -4.5f}, {2.4f, 0.05f, 1.6f}, M::Canvas, {}, false},
                {{20, 0.45f, 4}, {2, 0.9f, 1}, M::Wood},
                {{20, 2.3f, 4}, {2.4f, 0.05f, 1.6f}, M::BluePaint, {}, false},
                // a well in the middle of the crossroads' square
                {{-8, 0.45f, -12}, {1.6f, 0.9f, 1.6f}, M::Mud},
                // a water tank on legs
                {{30, 4, 30}, {3, 2, 3}, M::Metal},
                {{28.7f, 1.5f, 28.7f}, {0.3f, 3, 0.3f}, M::DarkMetal},
                {{31.3f, 1.5f, 28.7f}, {0.3f, 3, 0.3f}, M::DarkMetal},
                {{28.7f, 1.5f, 31.3f}, {0.3f, 3, 0.3f}, M::DarkMetal},
                {{31.3f, 1.5f, 31.3f}, {0.3f, 3, 0.3f}, M::DarkMetal},
            },
        .spawners =
            {
                {{-40, 0, 44}, 135, 1},
                {{42, 0, 44}, 225, 2},
                {{0, 0, 46}, 180, -1, 1, true, kHunterDelay},
                {{-44, 0, -4}, 90, 3, 4},
                {{44, 0, -14}, 270},
            },
        .playerStarts = {{0, 0, -45}, {-25, 0, -44}, {22, 0, -45}},
        .routes =
            {
                // up the main street
                {{0, 0, -28}, {0, 0, -3}, {0, 0, 22}},
                // round the barracks
                {{-6, 0, 11}, {-6, 0, 21}, {-26, 0, 21}, {-26, 0, 11}},
                // from the east up into the two-storey house
                {{28, 0, 6}, {17.8f, kUp, 11.5f}, {12, kUp, 16}},
                // the west houses
                {{-22, 0, -16}, {-22, 0, -36}, {-42, 0, -40}, {-42, 0, -16}},
            },
        .soldiers =
            {
                {{-5.5f, 0, -16.5f}, 180},  // at the checkpoint
                {{-30, 4.5f, 36}, 180},     // on the west tower
                {{0, 0, 29.5f}, 180},       // in the sandbag post
                {{12, kUp, 11}, 180},       // upstairs in the two-storey house
                {{0, 0, 22}, 180, 0, 3},
                {{-26, 0, 21}, 90, 1, 3},
            },
    };
}

}  // namespace

// The one way out of this file for the maps, since the functions that build them are in the
// unnamed namespace. Nothing is built until the first call; later calls hand back the same
// objects. It may also be called while other files' static objects are being set up, because the
// constants the tables read are constexpr and need no set-up of their own. Callers get a reference
// to const, so to alter a map for one mission they have to copy its design first.
const std::vector<MissionMapDesign>& MissionMaps() {
    // A static local is initialised once even when several threads make the first call together;
    // the others wait until it is done. If building a table throws, for instance for lack of
    // memory, the vector counts as not initialised and the next call tries again. The position in
    // this list is the map's index: Compound 0, Harbour 1, Outpost 2. Adding a map at the end
    // keeps those numbers, while putting one in between shifts the ones after it. The braces copy
    // each finished design into the vector, a cost paid just this once.
    static const std::vector<MissionMapDesign> maps = {Compound(), Harbour(), Outpost()};
    // Returning a reference is sound because the static vector outlives the call and lasts until
    // the program's static objects are destroyed. Being const, it never grows or reallocates, so
    // pointers and references to a single design stay good as long as the vector does. Code that
    // runs in the destructor of another static object should not count on it, as the vector may be
    // gone by then.
    return maps;
}

}  // namespace content
