#include "content/MapPieces.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace content {
namespace {
using platform::Quaternion;
using platform::Vector3;

// Steps rise at most this much over treads this deep. The player climbs 0.35 m and agents
// 0.4 m, but the navigation mesh takes a surface whose neighbours lie more than 0.4 m apart in
// height (a step up on one side and a step down on the other) for a ledge and leaves it out;
// and a tread deeper than the mesh's 0.3 m cells keeps any cell from spanning two rises.
constexpr float kMaxStepRise = 0.18f;
constexpr float kTread = 0.35f;
// Flights of steps (and the landing before a second-storey door) are this wide: the navigation
// mesh keeps an agent's radius from each open edge, and what is left must still be a lane.
constexpr float kStairsWidth = 3.0f;
// The landing runs this long along the wall.
constexpr float kLandingLength = 3.0f;
// Pieces of wall thinner or shorter than this are left out.
constexpr float kSliver = 0.01f;

// A piece's own axes: boxes are made about its origin facing +z, then turned by its yaw and
// moved to its place.
struct Frame {
    Vector3 origin;
    float yawDegrees = 0;

    Vector3 Point(Vector3 local) const {
        return origin + Quaternion::Euler(0, yawDegrees, 0) * local;
    }
    void Add(std::vector<SceneryBox>& out, Vector3 center, Vector3 size, Material material,
             Vector3 rotation = {}, bool solid = true) const {
        out.push_back({Point(center),
                       size,
                       material,
                       {rotation.x, rotation.y + yawDegrees, rotation.z},
                       solid});
    }
};

// A building's side in its own axes: the middle of the wall's outer face, the way offsets run
// along it, the way out, and the wall's length.
struct SideAxes {
    Vector3 face;
    Vector3 along;
    Vector3 out;
    float length;
};

SideAxes AxesOf(const Building& b, Side side) {
    switch (side) {
        case Side::North:
            return {{0, 0, b.depth / 2}, Vector3::Right(), Vector3::Forward(), b.width};
        case Side::South:
            return {{0, 0, -b.depth / 2}, Vector3::Right(), Vector3::Back(), b.width};
        case Side::East:
            return {{b.width / 2, 0, 0}, Vector3::Forward(), Vector3::Right(), b.depth};
        case Side::West:
            return {{-b.width / 2, 0, 0}, Vector3::Forward(), Vector3::Left(), b.depth};
    }
    return {};
}

// A box that spans `along` metres along a side's direction and `out` metres out from it.
Vector3 SizeOnSide(const SideAxes& axes, float along, float height, float out) {
    return axes.along.x != 0 ? Vector3{along, height, out} : Vector3{out, height, along};
}

// How many steps climb rise, none taller than kMaxStepRise.
int StepCount(float rise) {
    return std::max(1, static_cast<int>(std::ceil(rise / kMaxStepRise - 1e-4f)));
}

// A slope in a frame whose +z is the climb, from the origin up by rise over run: a box turned
// about x, thick enough to reach the ground under its upper edge so nothing crawls beneath it
// (the block below its top end lies inside what it climbs onto).
void AddSlope(const Frame& frame, float rise, float run, float width, Material material,
              bool visible, std::vector<SceneryBox>& out) {
    if (run <= 0 || rise <= 0) return;
    const float slope = std::atan2(rise, run);
    const float length = std::sqrt(run * run + rise * rise);
    const float thickness = rise * std::cos(slope);
    const Vector3 up{0, std::cos(slope), -std::sin(slope)};  // the slope's normal
    const Vector3 middle{0, rise / 2, run / 2};
    frame.Add(out, middle - up * (thickness / 2), {width, thickness, length}, material,
              {-slope * platform::Mathf::kRad2Deg, 0, 0});
    out.back().visible = visible;
}

// Steps in a frame whose +z is the climb, the first step's front edge at the origin; the last
// `landing` metres are a solid block at the full rise (none: the steps end one rise short, for
// a deck that forms the top step). What is seen are the steps; what is walked on is an unseen
// slope along their edges, which a character and the navigation mesh take as smoothly as a
// ramp.
void AddSteps(const Frame& frame, float rise, float width, float landing, Material material,
              std::vector<SceneryBox>& out) {
    const int steps = StepCount(rise);
    const float stepRise = rise / static_cast<float>(steps);
    for (int j = 1; j < steps; ++j) {
        const float height = stepRise * static_cast<float>(j);
        frame.Add(out, {0, height / 2, (static_cast<float>(j) - 0.5f) * kTread},
                  {width, height, kTread}, material, {}, false);
    }
    const float run = static_cast<float>(steps - 1) * kTread;
    AddSlope(frame, rise, run, width, material, false, out);
    if (landing > 0)
        frame.Add(out, {0, rise / 2, run + landing / 2}, {width, rise, landing}, material);
}

float YawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * platform::Mathf::kRad2Deg;
}

}  // namespace

MaterialLook LookOf(Material material) {
    using platform::Color;
    using P = platform::SurfacePattern;
    switch (material) {
        case Material::Concrete:
            return {Color(0.62f, 0.62f, 0.6f), P::Concrete, 1, 0.1f};
        case Material::Plaster:
            return {Color(0.84f, 0.78f, 0.66f), P::Concrete, 3, 0.08f};
        case Material::Brick:
            return {Color(0.6f, 0.31f, 0.23f), P::Bricks, 1, 0.08f};
        case Material::Mud:
            return {Color(0.72f, 0.56f, 0.39f), P::Concrete, 2, 0.04f};
        case Material::Wood:
            return {Color(0.62f, 0.45f, 0.26f), P::Planks, 1, 0.1f};
        case Material::Planks:
            return {Color(0.47f, 0.33f, 0.19f), P::Planks, 1, 0.08f};
        case Material::Metal:
            return {Color(0.6f, 0.62f, 0.64f), P::MetalPanels, 1, 0.45f};
        case Material::RustyMetal:
            return {Color(0.52f, 0.3f, 0.18f), P::MetalPanels, 1, 0.2f};
        case Material::DarkMetal:
            return {Color(0.24f, 0.25f, 0.27f), P::None, 1, 0.5f};
        case Material::Glass:
            return {Color(0.2f, 0.28f, 0.34f, 0.6f), P::None, 1, 0.95f};
        case Material::Rubber:
            return {Color(0.09f, 0.09f, 0.1f), P::None, 1, 0.05f};
        // Rows of bags read like courses of large bricks.
        case Material::Sandbag:
            return {Color(0.67f, 0.6f, 0.44f), P::Bricks, 1.6f, 0.02f};
        case Material::Canvas:
            return {Color(0.45f, 0.43f, 0.3f), P::None, 1, 0.03f};
        case Material::Olive:
            return {Color(0.34f, 0.38f, 0.22f), P::Camouflage, 1, 0.2f};
        case Material::Grass:
            return {Color(0.38f, 0.5f, 0.27f), P::Terrain, 1, 0.05f};
        case Material::Dirt:
            return {Color(0.5f, 0.42f, 0.3f), P::Terrain, 1, 0.04f};
        case Material::Sand:
            return {Color(0.8f, 0.7f, 0.5f), P::Terrain, 1.5f, 0.04f};
        case Material::Asphalt:
            return {Color(0.23f, 0.23f, 0.24f), P::Concrete, 1, 0.1f, true};
        case Material::Paving:
            return {Color(0.56f, 0.54f, 0.5f), P::Concrete, 1, 0.08f, true};
        case Material::Water:
            return {Color(0.14f, 0.3f, 0.4f), P::None, 1, 0.95f};
        case Material::RedPaint:
            return {Color(0.66f, 0.16f, 0.12f), P::MetalPanels, 1, 0.35f};
        case Material::BluePaint:
            return {Color(0.16f, 0.3f, 0.6f), P::MetalPanels, 1, 0.35f};
        case Material::GreenPaint:
            return {Color(0.2f, 0.45f, 0.26f), P::MetalPanels, 1, 0.35f};
        case Material::YellowPaint:
            return {Color(0.86f, 0.68f, 0.16f), P::MetalPanels, 1, 0.35f};
        case Material::OrangePaint:
            return {Color(0.86f, 0.43f, 0.13f), P::MetalPanels, 1, 0.35f};
        case Material::WhitePaint:
            return {Color(0.88f, 0.88f, 0.86f), P::MetalPanels, 1, 0.35f};
        case Material::Bark:
            return {Color(0.36f, 0.26f, 0.17f), P::Planks, 0.5f, 0.05f};
        case Material::Leaves:
            return {Color(0.24f, 0.4f, 0.17f), P::Camouflage, 0.6f, 0.05f};
    }
    return {Color::White()};
}

void ApplyLook(platform::MeshRenderer& mesh, Material material) {
    const MaterialLook look = LookOf(material);
    mesh.color = look.color;
    mesh.pattern = look.pattern;
    mesh.patternScale = look.patternScale;
    mesh.shine = look.shine;
    mesh.gridLines = look.gridLines;
    if (look.color.a < 1) {
        mesh.blend = platform::BlendMode::Transparent;
        mesh.castsShadows = false;
    }
}

void AddWall(const Wall& wall, std::vector<SceneryBox>& out) {
    Vector3 run = wall.to - wall.from;
    run.y = 0;
    const float length = run.Magnitude();
    if (length < kSliver) return;
    const Frame frame{wall.from, YawOf(run)};
    auto piece = [&](float a0, float a1, float bottom, float top) {
        if (a1 - a0 < kSliver || top - bottom < kSliver) return;
        frame.Add(out, {0, (bottom + top) / 2, (a0 + a1) / 2},
                  {wall.thickness, top - bottom, a1 - a0}, wall.material);
    };
    std::vector<WallGap> gaps = wall.gaps;
    std::sort(gaps.begin(), gaps.end(),
              [](const WallGap& a, const WallGap& b) { return a.along < b.along; });
    float solidFrom = 0;
    for (const WallGap& gap : gaps) {
        const float a0 = std::clamp(gap.along - gap.width / 2, solidFrom, length);
        const float a1 = std::clamp(gap.along + gap.width / 2, a0, length);
        piece(solidFrom, a0, 0, wall.height);
        piece(a0, a1, 0, std::min(gap.bottom, wall.height));
        piece(a0, a1, std::max(gap.top, 0.0f), wall.height);
        solidFrom = a1;
    }
    piece(solidFrom, length, 0, wall.height);
}

void AddBuilding(const Building& b, std::vector<SceneryBox>& out) {
    const Frame frame{b.center, b.yawDegrees};
    const float t = kOuterWallThickness;
    const int storeys = std::max(1, b.storeys);

    std::vector<Opening> openings = b.openings;
    for (const OutsideStairs& stairs : b.stairs)
        openings.push_back({stairs.side, stairs.offset, false, 1, 0});

    frame.Add(out, {0, kGroundFloorTop / 2, 0}, {b.width, kGroundFloorTop, b.depth}, b.floor);
    for (int storey = 0; storey < storeys; ++storey) {
        const float base = FloorHeight(storey);
        if (storey > 0)
            frame.Add(out, {0, base - kSlabThickness / 2, 0}, {b.width, kSlabThickness, b.depth},
                      b.floor);
        // The ceiling seen from inside, in the walls' finish rather than the slab's or roof's.
        frame.Add(out, {0, base + kWallHeight - 0.01f, 0},
                  {b.width - 2 * t, 0.02f, b.depth - 2 * t}, b.walls, {}, false);
        for (Side side : {Side::North, Side::East, Side::South, Side::West}) {
            const SideAxes axes = AxesOf(b, side);
            // North and south walls run the whole side; east and west ones fit between them.
            const bool full = side == Side::North || side == Side::South;
            const float half = full ? axes.length / 2 : axes.length / 2 - t;
            const Vector3 middle = axes.face - axes.out * (t / 2) + Vector3{0, base, 0};
            Wall wall{middle - axes.along * half,
                      middle + axes.along * half,
                      kWallHeight,
                      t,
                      b.walls,
                      {}};
            for (const Opening& o : openings) {
                if (o.side != side || o.storey != storey) continue;
                if (o.window)
                    wall.gaps.push_back({half + o.offset, o.width > 0 ? o.width : kWindowWidth,
                                         kWindowSill, kWindowTop});
                else
                    wall.gaps.push_back(
                        {half + o.offset, o.width > 0 ? o.width : kDoorWidth, 0, kDoorHeight});
            }
            std::vector<SceneryBox> local;
            AddWall(wall, local);
            for (SceneryBox& box : local) {
                box.center = frame.Point(box.center);
                box.rotation.y += b.yawDegrees;
                out.push_back(box);
            }
        }
        for (const Partition& p : b.partitions) {
            if (p.storey != storey) continue;
            Wall wall{{p.fromX, base, p.fromZ},
                      {p.toX, base, p.toZ},
                      kWallHeight,
                      kInnerWallThickness,
                      b.walls,
                      {}};
            if (p.door >= 0) wall.gaps.push_back({p.door, kDoorWidth, 0, kDoorHeight});
            std::vector<SceneryBox> local;
            AddWall(wall, local);
            for (SceneryBox& box : local) {
                box.center = frame.Point(box.center);
                box.rotation.y += b.yawDegrees;
                out.push_back(box);
            }
        }
    }
    // The roof overhangs the walls a little.
    frame.Add(out, {0, FloorHeight(storeys) - kSlabThickness / 2, 0},
              {b.width + 0.3f, kSlabThickness, b.depth + 0.3f}, b.roof);

    for (const OutsideStairs& stairs : b.stairs) {
        const SideAxes axes = AxesOf(b, stairs.side);
        const float rise = FloorHeight(1);
        const Vector3 outward = axes.out * (kStairsWidth / 2);
        frame.Add(out, axes.face + outward + axes.along * stairs.offset + Vector3{0, rise / 2, 0},
                  SizeOnSide(axes, kLandingLength, rise, kStairsWidth), b.floor);
        // The steps climb along the wall toward the landing's near end.
        const float sign = stairs.fromPlusEnd ? 1.0f : -1.0f;
        const Vector3 climb = axes.along * -sign;
        const float run = static_cast<float>(StepCount(rise) - 1) * kTread;
        const Vector3 foot =
            axes.face + outward + axes.along * (stairs.offset + sign * (kLandingLength / 2 + run));
        std::vector<SceneryBox> local;
        AddSteps(Frame{foot, YawOf(climb)}, rise, kStairsWidth, 0, b.floor, local);
        for (SceneryBox& box : local) {
            box.center = frame.Point(box.center);
            box.rotation.y += b.yawDegrees;
            out.push_back(box);
        }
    }
}

void AddStairs(const Stairs& stairs, std::vector<SceneryBox>& out) {
    AddSteps(Frame{stairs.foot, stairs.yawDegrees}, stairs.rise, stairs.width, stairs.landing,
             stairs.material, out);
}

void AddRamp(const Ramp& ramp, std::vector<SceneryBox>& out) {
    AddSlope(Frame{ramp.foot, ramp.yawDegrees}, ramp.rise, ramp.run, ramp.width, ramp.material,
             true, out);
}

void AddPlatform(const Platform& p, std::vector<SceneryBox>& out) {
    const Frame frame{p.center, 0};
    const float deck = kSlabThickness;
    const float post = 0.25f;
    const float railHeight = 1.0f;
    const float rail = 0.1f;
    const float postTop = p.roof ? p.height + 2.4f : p.height - deck;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            frame.Add(out, {sx * (p.width - post) / 2, postTop / 2, sz * (p.depth - post) / 2},
                      {post, postTop, post}, p.material);
    frame.Add(out, {0, p.height - deck / 2, 0}, {p.width, deck, p.depth}, p.material);
    if (p.roof)
        frame.Add(out, {0, postTop + deck / 2, 0}, {p.width + 0.4f, deck, p.depth + 0.4f},
                  p.material);

    Building shape;  // only for the sides' axes
    shape.width = p.width;
    shape.depth = p.depth;
    for (Side side : {Side::North, Side::East, Side::South, Side::West}) {
        const SideAxes axes = AxesOf(shape, side);
        const Vector3 middle =
            p.center + axes.face - axes.out * (rail / 2) + Vector3{0, p.height, 0};
        const float half = axes.length / 2;
        Wall wall{middle - axes.along * half,
                  middle + axes.along * half,
                  railHeight,
                  rail,
                  p.material,
                  {}};
        if (side == p.openSide) wall.gaps.push_back({half, kStairsWidth, 0, railHeight});
        AddWall(wall, out);
        if (side != p.openSide) continue;
        const int steps = StepCount(p.height);
        const float run = static_cast<float>(steps - 1) * kTread;
        const Vector3 foot = p.center + axes.face + axes.out * run;
        AddSteps(Frame{foot, YawOf(-axes.out)}, p.height, kStairsWidth, 0, p.material, out);
    }
}

void AddVehicle(const Vehicle& v, std::vector<SceneryBox>& out) {
    const Frame frame{v.position, v.yawDegrees};
    auto solid = [&](Vector3 center, Vector3 size, Material material) {
        frame.Add(out, center, size, material);
    };
    // Glass and thin trim stand a few centimetres proud of the solid body at most.
    auto trim = [&](Vector3 center, Vector3 size, Material material) {
        frame.Add(out, center, size, material, {}, false);
    };
    auto wheels = [&](float x, float y, std::initializer_list<float> zs, Vector3 size) {
        for (float z : zs)
            for (float side : {-1.0f, 1.0f}) solid({side * x, y, z}, size, Material::Rubber);
    };
    switch (v.kind) {
        case VehicleKind::Truck:
            solid({0, 0.8f, 0}, {2.3f, 0.4f, 7.2f}, Material::DarkMetal);       // chassis
            solid({0, 1.85f, 2.55f}, {2.4f, 1.7f, 2.1f}, v.paint);              // cab
            solid({0, 1.15f, -1.05f}, {2.4f, 0.3f, 5.0f}, Material::Planks);    // bed
            solid({0, 2.2f, -1.05f}, {2.5f, 1.8f, 4.9f}, Material::Canvas);     // load cover
            trim({0, 2.25f, 3.61f}, {2.0f, 0.7f, 0.04f}, Material::Glass);      // windscreen
            trim({0, 2.25f, 2.7f}, {2.44f, 0.6f, 1.1f}, Material::Glass);       // side windows
            trim({0, 0.75f, 3.65f}, {2.4f, 0.3f, 0.12f}, Material::DarkMetal);  // bumper
            wheels(1.02f, 0.5f, {2.55f, -1.8f, -3.0f}, {0.45f, 1.0f, 1.0f});
            break;
        case VehicleKind::Car:
            solid({0, 0.65f, 0}, {1.8f, 0.6f, 4.4f}, v.paint);
            solid({0, 1.22f, -0.25f}, {1.6f, 0.55f, 2.2f}, v.paint);
            trim({0, 1.22f, -0.25f}, {1.64f, 0.4f, 1.9f}, Material::Glass);  // side windows
            trim({0, 1.2f, 0.86f}, {1.5f, 0.42f, 0.04f}, Material::Glass);   // windscreen
            trim({0, 1.2f, -1.36f}, {1.5f, 0.4f, 0.04f}, Material::Glass);   // rear window
            trim({0, 0.5f, 2.21f}, {1.8f, 0.16f, 0.04f}, Material::DarkMetal);
            wheels(0.8f, 0.33f, {1.35f, -1.35f}, {0.3f, 0.66f, 0.66f});
            break;
        case VehicleKind::Jeep:
            solid({0, 0.85f, 0}, {1.9f, 0.7f, 4.1f}, v.paint);
            solid({0, 1.3f, -0.5f}, {1.7f, 0.2f, 1.6f}, Material::Canvas);       // seats
            trim({0, 1.55f, 0.55f}, {1.8f, 0.65f, 0.05f}, Material::Glass);      // windscreen
            trim({0, 2.0f, -1.1f}, {1.86f, 0.08f, 0.08f}, Material::DarkMetal);  // roll bar
            trim({0.9f, 1.6f, -1.1f}, {0.08f, 0.8f, 0.08f}, Material::DarkMetal);
            trim({-0.9f, 1.6f, -1.1f}, {0.08f, 0.8f, 0.08f}, Material::DarkMetal);
            solid({0, 0.95f, -2.17f}, {0.75f, 0.75f, 0.25f}, Material::Rubber);  // spare wheel
            wheels(0.9f, 0.4f, {1.3f, -1.3f}, {0.35f, 0.8f, 0.8f});
            break;
    }
}

void AddProp(const Prop& prop, std::vector<SceneryBox>& out) {
    const Frame frame{prop.position, prop.yawDegrees};
    auto crate = [&](Vector3 base, float side, float yaw) {
        frame.Add(out, base + Vector3{0, side / 2, 0}, {side, side, side}, prop.material,
                  {0, yaw, 0});
        // The lid's rim, a shade darker.
        frame.Add(out, base + Vector3{0, side - 0.03f, 0}, {side + 0.04f, 0.06f, side + 0.04f},
                  Material::Planks, {0, yaw, 0}, false);
    };
    switch (prop.kind) {
        case PropKind::Crate:
            crate({}, 1.2f, 0);
            break;
        case PropKind::SmallCrate:
            crate({}, 0.8f, 0);
            break;
        case PropKind::CrateStack:
            crate({-0.65f, 0, 0}, 1.2f, 0);
            crate({0.65f, 0, 0.1f}, 1.2f, 6);
            crate({0, 1.2f, 0}, 0.8f, -10);
            break;
        case PropKind::Barrel:
            // Two squares a quarter turn apart make an eight-sided drum.
            for (float yaw : {0.0f, 45.0f})
                frame.Add(out, {0, 0.45f, 0}, {0.58f, 0.9f, 0.58f}, prop.material, {0, yaw, 0});
            for (float y : {0.28f, 0.64f})
                for (float yaw : {0.0f, 45.0f})
                    frame.Add(out, {0, y, 0}, {0.61f, 0.05f, 0.61f}, Material::DarkMetal,
                              {0, yaw, 0}, false);
            break;
        case PropKind::Container:
            frame.Add(out, {0, 1.3f, 0}, {2.44f, 2.6f, 6.06f}, prop.material);
            frame.Add(out, {0, 1.3f, -3.04f}, {2.3f, 2.45f, 0.04f}, Material::DarkMetal, {}, false);
            // Ribs along the sides, so the box reads as corrugated steel.
            for (int i = 0; i < 7; ++i) {
                const float z = -2.6f + 0.866f * static_cast<float>(i);
                frame.Add(out, {0, 1.3f, z}, {2.5f, 2.5f, 0.14f}, prop.material, {}, false);
            }
            break;
        case PropKind::Pallet:
            frame.Add(out, {0, 0.07f, 0}, {1.2f, 0.14f, 1.0f}, Material::Planks);
            break;
        case PropKind::Tree:
            frame.Add(out, {0, 1.6f, 0}, {0.35f, 3.2f, 0.35f}, Material::Bark);
            frame.Add(out, {0, 3.7f, 0}, {3, 1.8f, 3}, Material::Leaves, {0, 15, 0});
            frame.Add(out, {0.2f, 4.8f, -0.1f}, {2.1f, 1.3f, 2.1f}, Material::Leaves, {0, 55, 0});
            break;
        case PropKind::Palm:
            frame.Add(out, {0, 2.6f, 0}, {0.3f, 5.2f, 0.3f}, Material::Bark);
            // Fronds drooping from the top all round.
            for (float yaw : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
                const Vector3 out1 = Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, 1.2f};
                frame.Add(out, out1 + Vector3{0, 5.05f, 0}, {0.5f, 0.06f, 2.4f}, Material::Leaves,
                          {18, yaw, 0}, false);
            }
            break;
        case PropKind::Tank:
            for (float yaw : {0.0f, 45.0f})
                frame.Add(out, {0, 1.8f, 0}, {2.9f, 3.6f, 2.9f}, prop.material, {0, yaw, 0});
            frame.Add(out, {0, 3.65f, 0}, {2.2f, 0.1f, 2.2f}, Material::DarkMetal, {0, 22.5f, 0},
                      false);
            break;
    }
}

void AddPerimeter(float groundSize, float height, Material material, std::vector<SceneryBox>& out) {
    constexpr float thickness = 0.6f;
    const float h = groundSize / 2 - thickness / 2;
    const Vector3 corners[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        // Each wall runs past the corner by half its thickness, so the corners are closed.
        const Vector3 a = corners[i], b = corners[(i + 1) % 4];
        const Vector3 d = (b - a).Normalized() * (thickness / 2);
        AddWall({a - d, b + d, height, thickness, material, {}}, out);
    }
}

Vector3 UpperFloorPoint(const Building& b) {
    const Frame frame{b.center, b.yawDegrees};
    if (b.stairs.empty()) return frame.Point({0, FloorHeight(1), 0});
    const SideAxes axes = AxesOf(b, b.stairs.front().side);
    // A little inside the door the stairs lead to.
    return frame.Point(axes.face - axes.out * (kOuterWallThickness + 1.2f) +
                       axes.along * b.stairs.front().offset + Vector3{0, FloorHeight(1), 0});
}

}  // namespace content
