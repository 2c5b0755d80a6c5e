#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Color.h"

namespace content {

// What a piece of scenery is made of: its colour, and on the large surfaces faint metre lines.
enum class Material {
    Concrete,
    Plaster,
    Brick,
    Mud,
    Wood,
    Planks,
    Metal,
    RustyMetal,
    DarkMetal,
    Glass,
    Rubber,
    Sandbag,
    Canvas,
    Olive,
    Grass,
    Dirt,
    Sand,
    Asphalt,
    Paving,
    Water,
    RedPaint,
    BluePaint,
    GreenPaint,
    YellowPaint,
    OrangePaint,
    WhitePaint,
    Bark,
    Leaves,
};

// How a material is drawn: its colour, the shader's surface pattern at a size, its shine, and
// faint metre lines on the large flat surfaces (ground) that show distance.
struct MaterialLook {
    platform::Color color;
    platform::SurfacePattern pattern = platform::SurfacePattern::None;
    float patternScale = 1;
    float shine = 0.15f;
    bool gridLines = false;
};
MaterialLook LookOf(Material material);
// Gives a renderer the material's look (its shape is left as it is).
void ApplyLook(platform::MeshRenderer& mesh, Material material);

// A box of static scenery: a wall, a crate, a building block. Size is the full extent, rotation
// degrees about x, y and z. A solid box has a collider; one that is not is only seen (a
// windscreen, a stripe of paint, the steps over a stair's slope), so it must not stand where
// anyone could walk into it. One that is not visible is only felt (the slope under steps).
struct SceneryBox {
    platform::Vector3 center{};
    platform::Vector3 size{};
    Material material = Material::Concrete;
    platform::Vector3 rotation{};
    bool solid = true;
    bool visible = true;
};

// A flat patch painted on the ground (a road, a yard, a sand pit): seen, not felt, so it never
// changes where anyone can walk. A higher layer is drawn over a lower one.
struct GroundPatch {
    float x = 0, z = 0;
    float width = 10, depth = 10;  // along x and z before the turn
    Material material = Material::Dirt;
    float yawDegrees = 0;
    int layer = 0;
};

// The measures buildings are made to: a storey's floor lies kStoreyHeight above the one below,
// the ground floor's kGroundFloorTop above the ground; walls stand kWallHeight tall on their
// floor, under the kSlabThickness slab of the floor or roof above.
inline constexpr float kGroundFloorTop = 0.1f;
inline constexpr float kSlabThickness = 0.2f;
inline constexpr float kWallHeight = 3.0f;
inline constexpr float kStoreyHeight = kWallHeight + kSlabThickness;
inline constexpr float kOuterWallThickness = 0.25f;
inline constexpr float kInnerWallThickness = 0.15f;
// Doors let an agent of 0.4 m radius through with room to spare; windows are too high to step
// through but not to see or shoot through.
inline constexpr float kDoorWidth = 1.8f;
inline constexpr float kDoorHeight = 2.2f;
inline constexpr float kWindowWidth = 1.4f;
inline constexpr float kWindowSill = 1.0f;
inline constexpr float kWindowTop = 2.2f;

// Height of the top of a building's floor of storey (0 the ground floor) above its base.
constexpr float FloorHeight(int storey) {
    return kGroundFloorTop + static_cast<float>(storey) * kStoreyHeight;
}

// A gap in a wall: its middle's distance along the wall from the wall's start, its width, and
// its bottom and top above the wall's base (a door starts at 0).
struct WallGap {
    float along = 0;
    float width = kDoorWidth;
    float bottom = 0;
    float top = kDoorHeight;
};

// A straight wall from `from` to `to` (from's height is its base) with gaps for doors and
// windows. Perimeters, yard walls, sandbag lines and a building's walls are all walls.
struct Wall {
    platform::Vector3 from{};
    platform::Vector3 to{};
    float height = kWallHeight;
    float thickness = kOuterWallThickness;
    Material material = Material::Concrete;
    std::vector<WallGap> gaps{};
};

// A side of a building, in its own axes: north +z, east +x, south -z, west -x.
enum class Side { North, East, South, West };

// A door or a window in a building's outer wall: its side and storey, its middle's offset from
// the middle of that side (toward +x on the north and south sides, toward +z on the east and
// west), and its width (0: kDoorWidth or kWindowWidth; a garage's door is wider).
struct Opening {
    Side side = Side::South;
    float offset = 0;
    bool window = false;
    int storey = 0;
    float width = 0;
};

// An inner wall of one storey, from (fromX, fromZ) to (toX, toZ) in the building's own axes
// from its middle, with a doorway whose middle lies `door` metres along it (none when
// negative).
struct Partition {
    float fromX = 0, fromZ = 0, toX = 0, toZ = 0;
    float door = -1;
    int storey = 0;
};

// A flight of steps up the outside of a building, along one side, to a landing before a
// door of its second storey (the door comes with the stairs): the landing's middle lies at
// `offset` as an Opening's, and the steps rise toward it from its -offset end, or from its
// +offset end when fromPlusEnd is set.
struct OutsideStairs {
    Side side = Side::East;
    float offset = 0;
    bool fromPlusEnd = false;
};

// A building: outer walls on a floor slab, a roof, doors and windows as gaps, inner walls, and
// on two storeys a slab between them, reached by outside stairs.
struct Building {
    std::string name{};
    platform::Vector3 center{};   // the middle of its footprint at its base
    float width = 10, depth = 8;  // outer sizes along its own x and z
    float yawDegrees = 0;
    int storeys = 1;
    Material walls = Material::Plaster;
    Material floor = Material::Concrete;
    Material roof = Material::Concrete;
    std::vector<Opening> openings{};
    std::vector<Partition> partitions{};
    std::vector<OutsideStairs> stairs{};
};

// Steps from the ground (foot: the middle of the lowest step's front edge) rising by `rise` in
// the direction yawDegrees faces, ending in a landing `landing` metres deep.
struct Stairs {
    platform::Vector3 foot{};
    float yawDegrees = 0;
    float rise = FloorHeight(1);
    float width = 1.4f;
    float landing = 1.2f;
    Material material = Material::Concrete;
};

// A slope from foot (the middle of its lower edge) up by rise over run metres of ground,
// facing yawDegrees. Walkable up to 45 degrees; gentler is kinder to the player.
struct Ramp {
    platform::Vector3 foot{};
    float yawDegrees = 0;
    float rise = 2;
    float run = 5;
    float width = 2.5f;
    Material material = Material::Concrete;
};

// A raised deck on posts (a watchtower, a loading dock), its floor `height` above the ground,
// with a waist-high rail round it but for a gap on one side where stairs or a ramp arrive.
struct Platform {
    platform::Vector3 center{};  // the middle of the deck's footprint on the ground
    float width = 4, depth = 4;
    float height = FloorHeight(1);
    Side openSide = Side::South;
    bool roof = false;
    Material material = Material::Wood;
};

enum class VehicleKind { Truck, Car, Jeep };

// A parked vehicle as cover, facing yawDegrees (its bonnet toward +z before the turn).
struct Vehicle {
    VehicleKind kind = VehicleKind::Car;
    platform::Vector3 position{};
    float yawDegrees = 0;
    Material paint = Material::Olive;
};

enum class PropKind {
    Crate,       // 1.2 m wooden crate
    SmallCrate,  // 0.8 m
    CrateStack,  // two crates and one on top
    Barrel,
    Container,  // a shipping container, 6 x 2.6 x 2.4 m
    Pallet,
    Tree,  // a broad-leaved tree, its crown above head height
    Palm,
    Tank,  // a fuel tank, 3 m across
};

// One loose prop; position is the middle of its base (y above 0 stacks it on something).
struct Prop {
    PropKind kind = PropKind::Crate;
    platform::Vector3 position{};
    float yawDegrees = 0;
    Material material = Material::Wood;  // a crate's wood, a barrel's or a container's paint
};

// The boxes each piece is made of, in world placement, added to out.
void AddWall(const Wall& wall, std::vector<SceneryBox>& out);
void AddBuilding(const Building& building, std::vector<SceneryBox>& out);
void AddStairs(const Stairs& stairs, std::vector<SceneryBox>& out);
void AddRamp(const Ramp& ramp, std::vector<SceneryBox>& out);
void AddPlatform(const Platform& platform, std::vector<SceneryBox>& out);
void AddVehicle(const Vehicle& vehicle, std::vector<SceneryBox>& out);
void AddProp(const Prop& prop, std::vector<SceneryBox>& out);
// Four walls round a square ground of side groundSize centred on the origin, inside its edge.
void AddPerimeter(float groundSize, float height, Material material, std::vector<SceneryBox>& out);

// Where a building's second storey can be stood on: the middle of its upper floor (for checks
// that it can be walked to).
platform::Vector3 UpperFloorPoint(const Building& building);

}  // namespace content
