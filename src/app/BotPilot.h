#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace platform {
class CharacterDamage;
class GameObject;
class MouseLook;
class Transform;
class World;
}  // namespace platform

namespace app {

// Plays a mission with the player's own controls, as someone at the keyboard would: walks the
// navigation mesh towards the nearest live enemy ("Vertical", "Sprint", the look axes to turn),
// and once an enemy stands in plain sight within range it stops, aims down the sights ("Aim"),
// turns the view onto it ("Mouse X", "Mouse Y") and fires ("Fire") while the aim is on. It
// reads the world as a player reads the screen and changes it only through the named controls.
// Steer is called once before every frame of a running mission; Release lets go of everything.
class BotPilot {
public:
    using Vector3 = platform::Vector3;

    struct Settings {
        float engageRange = 40;            // fires at enemies in sight closer than this, metres
        float aimToleranceDegrees = 1.5f;  // fires while the view is this close to the mark
        float turnDegreesPerFrame = 8;     // the most it turns the view in one frame
        double replanSeconds = 0.5;        // game seconds between two path searches
        float headshotChance = 0.3f;       // share of enemies it aims at the head
        float cornerReach = 0.7f;          // a path corner closer than this is passed, metres
        float sprintBeyond = 18;           // sprints while the enemy is farther, metres
    };

    explicit BotPilot(Settings settings);

    // One decision for the next frame. Returns a note worth logging (a new target, an enemy
    // down) or "".
    std::string Steer(platform::World& world);
    // Lets go of every control the pilot holds and forgets its target.
    void Release();

private:
    struct Target {
        platform::Ref<platform::CharacterDamage> npc;
        bool head = false;
    };
    // The enemy to go for: the nearest one in plain sight within range, else the nearest live
    // one; none when no enemy lives.
    platform::CharacterDamage* ChooseTarget(Vector3 eye);
    // The point it aims at on the enemy: its head collider, or the middle of its body.
    static Vector3 AimPoint(const platform::CharacterDamage& npc, bool head);
    // Whether the line from the eye to point first meets a part of npc.
    bool InSight(Vector3 eye, Vector3 point, const platform::CharacterDamage& npc);
    // Feeds the look axes to turn the view by at most a frame's turn towards yaw and pitch
    // (degrees, positive pitch up); returns how far off the view is before the turn, degrees.
    float TurnTowards(const platform::MouseLook& look, Vector3 forward, float yaw, float pitch);
    // Walks the path towards goal; replans when due or the goal moved.
    void Walk(platform::World& world, const platform::Transform& player,
              const platform::MouseLook& look, Vector3 forward, Vector3 goal, bool sprint);
    void SetButton(const char* name, bool down, bool& held);

    Settings settings_;
    Target target_;
    std::vector<Vector3> corners_;
    std::size_t corner_ = 0;
    double nextPlanAt_ = -1e9;
    Vector3 plannedGoal_;
    std::vector<platform::RaycastHit> hits_;
    std::vector<platform::CharacterDamage*> live_;
    bool firing_ = false, aiming_ = false, sprinting_ = false;
    // Unsticking: where it stood a while ago, and a sidestep under way.
    Vector3 lastCheckPosition_;
    double lastCheckAt_ = -1e9;
    double sidestepUntil_ = -1e9;
    float sidestep_ = 1;
};

}  // namespace app
