#pragma once

#include <string>
#include <vector>

#include "app/BotAim.h"
#include "app/BotCover.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace platform {
class CharacterDamage;
class GameObject;
class MouseLook;
class PlayerController;
class PlayerMovement;
class Transform;
class Weapon;
class World;
struct HitInfo;
}  // namespace platform

namespace app {

// Plays a mission with the player's own controls, as a fair player at the screen would. It
// walks the navigation mesh towards the enemies ("Vertical", "Sprint", the look axes to
// turn); it notices a soldier only once it is in view and in sight, and reacts after a
// moment; then it stops, aims down the sights ("Aim"), brings the view onto the soldier with
// a hand's error that settles (BotAim) and fires in bursts while the crosshair is on it
// ("Fire"). Hit from out of view, it turns to where the shot came from; hurt, or out of
// rounds with an enemy near, it runs to cover (BotCover), crouches ("Crouch") and reloads
// ("Reload"), then comes out again. It reads the world as a player reads the screen and
// changes it only through the named controls. Steer is called once before every frame of a
// running mission; Release lets go of everything.
class BotPilot {
public:
    using Vector3 = platform::Vector3;

    struct Settings {
        float sightRange = 45;     // notices soldiers in view this far off, metres
        float engageRange = 22;    // shoots at soldiers in sight closer than this; nears others
        float viewHalfAngle = 40;  // how far off the middle of the view a soldier is noticed
        float reactMinSeconds = 0.35f;  // the pause between seeing a soldier and acting on it
        float reactMaxSeconds = 0.7f;
        float headshotChance = 0.3f;  // share of soldiers it aims at the head
        // A hurt player's hand shakes more: at no hit points left, this many times as much.
        float hurtShake = 2;
        // A hit from a soldier out of view is turned towards after this pause.
        float turnToShotMinSeconds = 0.3f;
        float turnToShotMaxSeconds = 0.6f;
        float burstMinSeconds = 0.2f;  // how long it holds the trigger once on the mark
        float burstMaxSeconds = 0.5f;
        float burstPauseMinSeconds = 0.15f;  // and lets go between bursts
        float burstPauseMaxSeconds = 0.35f;
        // A hit that leaves less than this share of the hit points sends it to cover.
        float coverBelowHealth = 0.7f;
        float coverMaxWalk = 9;      // metres of walking to cover at most
        float reloadBelow = 0.4f;    // share of the clip under which it reloads at rest
        double replanSeconds = 0.5;  // game seconds between two path searches
        float cornerReach = 0.7f;    // a path corner closer than this is passed, metres
        float sprintBeyond = 22;     // sprints while the goal is farther, metres
        BotAim::Settings aim;
    };

    explicit BotPilot(Settings settings);

    // One decision for the next frame. Returns what is worth logging (an enemy seen, an enemy
    // down, taking cover), one line each, or "".
    std::string Steer(platform::World& world);
    // Lets go of every control the pilot holds and forgets its target.
    void Release();

private:
    enum class Mode { Advance, Engage, Cover };
    struct Target {
        platform::Ref<platform::CharacterDamage> npc;
        bool head = false;
        double reactAt = 0;  // acts on it from this game time
        double lastSeenAt = 0;
        Vector3 lastSeen;  // where it stood when last seen
    };
    // The soldier in view and in sight to fight: the one it is fighting while still seen (unless
    // another is much nearer), else the nearest; none when none is seen.
    platform::CharacterDamage* Spot(Vector3 eye, Vector3 forward);
    // The point it aims at on a soldier: its head collider, or the chest.
    static Vector3 AimPoint(const platform::CharacterDamage& npc, bool head);
    // Whether the line from the eye to point first meets a part of npc.
    bool InSight(Vector3 eye, Vector3 point, const platform::CharacterDamage& npc);
    // Walks the path towards goal; replans when due or the goal moved.
    void Walk(double now, const platform::Transform& player, const platform::MouseLook& look,
              Vector3 forward, Vector3 goal, bool sprint, float dt);
    void Fight(double now, platform::CharacterDamage& npc, Vector3 eye, Vector3 forward,
               const platform::MouseLook& look, const platform::Weapon* gun, float dt);
    // Decides whether to run for cover now; true when it does.
    bool ThinkOfCover(double now, const platform::PlayerController& player,
                      const platform::Weapon* gun, Vector3 feet);
    void Crouch(const platform::PlayerMovement& movement, bool down);
    void SetButton(const char* name, bool down, bool& held);
    // The player's hits are heard from its controller (subscribed to the one in play).
    void Watch(platform::PlayerController& player);
    void Hit(const platform::HitInfo& hit);

    Settings settings_;
    BotAim aim_;
    BotCover cover_;
    Mode mode_ = Mode::Advance;
    Target target_;
    std::vector<Vector3> corners_;
    std::size_t corner_ = 0;
    double nextPlanAt_ = -1e9;
    Vector3 plannedGoal_;
    std::vector<platform::RaycastHit> hits_;
    std::vector<platform::CharacterDamage*> live_;
    bool firing_ = false, aiming_ = false, sprinting_ = false;
    double lastSteerAt_ = -1;
    // Bursts: the trigger is held until burstUntil_, then left until nextBurstAt_.
    double burstUntil_ = -1e9;
    double nextBurstAt_ = -1e9;
    // Hits on the player: the last one's time and where it came from.
    platform::Ref<platform::PlayerController> watched_;
    platform::Subscription hitHeard_;
    bool flinch_ = false;
    double lastHitAt_ = -1e9;
    double turnToShotAt_ = -1e9;
    Vector3 lastHitFrom_;
    bool lastHitFromKnown_ = false;
    // Cover: where, until when it stays, and when it may next run for cover.
    Vector3 coverSpot_;
    Vector3 coverThreat_;
    double coverUntil_ = 0;
    double coverAgainAt_ = -1e9;
    bool atCover_ = false;
    // Unsticking: where it stood a while ago, and a sidestep under way.
    Vector3 lastCheckPosition_;
    double lastCheckAt_ = -1e9;
    double sidestepUntil_ = -1e9;
    float sidestep_ = 1;
};

}  // namespace app
