/*
 * Runs the script commands that move, turn and check the player. PlayerCommandArgumentError judges
 * the text alone, and RunPlayerCommand relies on it when it indexes and converts arguments. The
 * run finds the player first, then reads the leading arguments as numbers, then takes the branch
 * for the command. Placing and turning go through PlayerMover, lean and sprint through Input, and
 * crouch and prone straight to the movement component. Limits that depend on the loaded world,
 * such as the pitch range, are tested during the run.
 */
#include "app/PlayerCommands.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/ScriptChecks.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/MouseLook.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "player/CameraControl.h"

namespace app {
namespace {
using platform::Vector3;

// An enemy's body middle and head above its feet when it has no part tagged "Head".
constexpr float kBodyHeight = 1.0f;
// Used only when FindHead finds nothing. Aiming at the body uses kBodyHeight whether or not there
// is a tagged head.
constexpr float kHeadHeight = 1.7f;
// The default tolerance of a position check, metres.
constexpr float kPositionTolerance = 0.1f;

bool Number(const std::string& text, float& out) {
    return ParseScriptFloat(text, out);
}

std::string Show(float value) {
    return platform::Format::General(value);
}

// Null when there is no player. RunPlayerCommand tests this once at its top, so its branches can
// use the player's root freely.
platform::PlayerController* FindPlayer(platform::World& world) {
    return world.FindComponent<platform::PlayerController>();
}

// The first part tagged "Head" under the NPC, depth first.
const platform::Transform* FindHead(const platform::Transform& t) {
    // The object itself is tested before its children, so a tagged parent wins over a tagged part
    // below it.
    if (t.gameObject().CompareTag(platform::Weapon::kHeadTag)) return &t;
    for (int i = 0; i < t.ChildCount(); ++i)
        if (const platform::Transform* head = FindHead(t.Child(i))) return head;
    return nullptr;
}

// The nearest live hostile NPC to the player, or none.
platform::CharacterDamage* NearestEnemy(const platform::Transform& player) {
    std::vector<platform::CharacterDamage*> live;
    platform::NPCRegistry::CollectLiveNPCs(live);
    platform::CharacterDamage* best = nullptr;
    // Starting from infinity lets the first hostile NPC at a finite distance win; with none in the
    // list the result stays null.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (platform::CharacterDamage* npc : live) {
        if (npc->isGoodNPC) continue;
        // Distance in all three dimensions, so an enemy on another floor counts as further away by
        // its height.
        const float d = Vector3::Distance(npc->transform().Position(), player.Position());
        // Strictly less, so of two enemies equally near, the one listed first is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = npc;
        }
    }
    return best;
}
}  // namespace

// These names must match the branches in both functions below. The run treats whatever is left at
// its end as expect-player.
bool IsPlayerCommand(const std::string& name) {
    return name == "place-player" || name == "place-player-at-enemy" || name == "look" ||
           name == "look-at-enemy" || name == "player-state" || name == "expect-player";
}

std::string PlayerCommandArgumentError(const ScriptCommand& c) {
    const auto& args = c.args;
    float number = 0;
    const auto numbers = [&](std::size_t from, std::size_t to) {
        return ScriptNumbersError(args, from, to);
    };
    // x, y, z and yaw; the end index is exclusive.
    if (c.name == "place-player") return numbers(0, 4);
    if (c.name == "place-player-at-enemy") {
        // Written as "not above 0" so that a NaN is refused along with zero and negative
        // distances.
        if (!Number(args[0], number) || !(number > 0))
            return "expected a distance above 0, found '" + args[0] + "'";
        return {};
    }
    // Yaw, then pitch. The pitch's range belongs to the player's view, so it is tested when the
    // command runs.
    if (c.name == "look") return numbers(0, 2);
    if (c.name == "look-at-enemy" && args[0] != "body" && args[0] != "head")
        return "expected body or head, found '" + args[0] + "'";
    if (c.name == "player-state") {
        const std::string& what = args[0];
        if (what != "crouch" && what != "prone" && what != "sprint" && what != "lean")
            return "expected crouch, prone, sprint or lean, found '" + what + "'";
        // The value must be known to be a number before the range tests below can use it.
        if (std::string error = numbers(1, 2); !error.empty()) return error;
        Number(args[1], number);
        // Lean is an axis, so 0.5 is a valid half lean. The other states are switches and take
        // exactly 0 or 1.
        if (what == "lean") {
            if (number < -1 || number > 1)
                return "expected a lean from -1 to 1, found '" + args[1] + "'";
        } else if (number != 0 && number != 1) {
            return "expected 0 or 1 after " + what + ", found '" + args[1] + "'";
        }
        return {};
    }
    if (c.name == "expect-player") {
        const std::string& field = args[0];
        if (field == "hp" || field == "grenades" || field == "ammo") {
            if (args.size() != 2) return "expected one value after " + field;
            if (field == "hp") return numbers(1, 2);
            int count = 0;
            // Counts must be whole, so "2.5" is refused here, while hp is a float and may have a
            // fraction.
            if (!ParseScriptInt(args[1], count) || count < 0)
                return "expected a whole number of 0 or more after " + field + ", found '" +
                       args[1] + "'";
            return {};
        }
        if (field == "position") return ScriptPositionError(args, 1);
        if (field == "camera") {
            if (args.size() != 2 || (args[1] != "first" && args[1] != "third"))
                return "expected first or third after camera";
            return {};
        }
        // Only the count can be checked here: a misspelt weapon name shows up during the run, as a
        // mismatch.
        if (field == "weapon") {
            if (args.size() != 2) return "expected a weapon name after weapon";
            return {};
        }
        return "expected hp, position, camera, weapon, grenades or ammo, found '" + field + "'";
    }
    return {};
}

std::optional<std::string> RunPlayerCommand(platform::World& world, const ScriptCommand& c,
                                            std::ostream& out) {
    const auto& args = c.args;
    platform::PlayerController* player = FindPlayer(world);
    if (!player) return "expected an active player, found none";
    platform::GameObject& root = player->gameObject();
    // May be null; only crouch and prone need it, and they test for it.
    auto* movement = root.GetComponent<platform::PlayerMovement>();
    float v[4] = {0, 0, 0, 0};
    // What the slots mean depends on the command: x, y, z and yaw for place-player, the distance
    // for place-player-at-enemy, yaw and pitch for look. Commands that begin with a word fill slot
    // 0 again from their second argument before they use it.
    for (std::size_t i = 0; i < 4 && i < args.size(); ++i) Number(args[i], v[i]);

    if (c.name == "place-player") {
        platform::PlayerMover::Place(root, {v[0], v[1], v[2]}, v[3]);
        return std::nullopt;
    }
    if (c.name == "place-player-at-enemy") {
        platform::CharacterDamage* enemy = NearestEnemy(root.transform());
        if (!enemy) return "expected a live enemy to go to, found none";
        const Vector3 at = enemy->transform().Position();
        // Points from the enemy to the player, so the player ends up on the side he came from.
        Vector3 away = root.transform().Position() - at;
        // Flattened so that a height difference does not shorten the distance on the ground; the
        // spot takes the enemy's own height.
        away.y = 0;
        // Within a millimetre of the enemy on the ground there is no usable direction, and
        // normalizing would give none, so a fixed one is taken.
        away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : Vector3(0, 0, -1);
        // With the enemy at (10, 0, 5), the player at (10, 0, 15) and a distance of 4, away is (0,
        // 0, 1) and the spot is (10, 0, 9).
        const Vector3 spot = at + away * v[0];
        // Both parts are negated to look back at the enemy. Yaw 0 looks along +Z, hence x before
        // z; in the example above this gives half a turn.
        const float yaw = std::atan2(-away.x, -away.z) * platform::Mathf::kRad2Deg;
        platform::PlayerMover::Place(root, spot, yaw);
        out << "place-player-at-enemy: " << enemy->gameObject().Name() << ", player at ("
            << Show(spot.x) << ", " << Show(spot.y) << ", " << Show(spot.z) << ")\n";
        return std::nullopt;
    }
    if (c.name == "look") {
        // The view's own limits: a pitch past them was clamped to them with no word.
        const platform::MouseLook* view = platform::PlayerMover::ViewOf(root);
        // A player without a view skips this test and gets the error from SetView below.
        if (view && (v[1] < view->minimumPitch || v[1] > view->maximumPitch))
            return "expected a pitch from " + Show(view->minimumPitch) + " to " +
                   Show(view->maximumPitch) + ", found " + args[1];
        if (!platform::PlayerMover::SetView(root, v[0], v[1]))
            return "expected the player to have a view to turn, found none";
        return std::nullopt;
    }
    if (c.name == "look-at-enemy") {
        platform::CharacterDamage* enemy = NearestEnemy(root.transform());
        if (!enemy) return "expected a live enemy to look at, found none";
        const platform::Transform& npc = enemy->transform();
        Vector3 point = npc.Position() + Vector3::Up() * kBodyHeight;
        if (args[0] == "head") {
            const platform::Transform* head = FindHead(npc);
            // A tagged head is followed wherever the pose has put it; the fixed height is measured
            // from the enemy's origin.
            point = head ? head->Position() : npc.Position() + Vector3::Up() * kHeadHeight;
        }
        platform::PlayerMover::FaceTowards(root, point);
        out << "look-at-enemy: " << enemy->gameObject().Name() << " at "
            << Show(Vector3::Distance(point, root.transform().Position())) << " m\n";
        return std::nullopt;
    }
    if (c.name == "player-state") {
        // Slot 0 was read from the state's name, so it is replaced by the value that follows it.
        Number(args[1], v[0]);
        const bool on = v[0] != 0;
        const std::string& what = args[0];
        // Lean and sprint are given as input and need no movement component, so they come before
        // the test for one.
        if (what == "lean") {
            platform::Input::SetAxis("Lean", v[0]);
        } else if (what == "sprint") {
            if (on)
                platform::Input::Hold("Sprint");
            else
                platform::Input::Release("Sprint");
        } else if (!movement) {
            return "expected the player to have a movement, found none";
        } else if (what == "crouch") {
            movement->crouched = on;
            // Crouched and prone exclude each other, so turning one on clears the other. Turning
            // one off leaves the other alone: after "prone 1", "crouch 0" keeps the player prone.
            if (on) movement->prone = false;
        } else {
            movement->prone = on;
            if (on) movement->crouched = false;
        }
        return std::nullopt;
    }

    // expect-player
    const std::string& field = args[0];
    // The camera, inventory and weapon may each be missing; every field below decides for itself
    // what that means.
    auto* camera = world.FindComponent<player::CameraControl>();
    auto* inventory = root.GetComponentInChildren<platform::WeaponInventory>();
    platform::Weapon* weapon = inventory ? inventory->WeaponInHand() : nullptr;
    Number(args[1], v[0]);
    if (field == "hp") {
        // Written as "not within" so that a value gone to NaN fails too.
        if (!(std::fabs(player->hitPoints - v[0]) <= 1e-3f))
            return "expected the player's hit points " + args[1] + ", found " +
                   Show(player->hitPoints);
        return std::nullopt;
    }
    if (field == "position")
        return ExpectNear("the player", root.transform().Position(), args, 1, kPositionTolerance);
    if (field == "camera") {
        if (!camera) return "expected a camera controller, found none";
        const std::string mode = camera->thirdPersonActive ? "third" : "first";
        if (mode != args[1]) return "expected the camera in " + args[1] + " person, found " + mode;
        return std::nullopt;
    }
    if (field == "weapon") {
        // Empty hands read as "none", so a script can expect that as it would a weapon's name.
        const std::string found = weapon ? weapon->gameObject().Name() : "none";
        if (found != args[1]) return "expected the weapon in hand " + args[1] + ", found " + found;
        return std::nullopt;
    }
    int want = 0;
    // The argument check has already proved this a whole number of 0 or more for the two fields
    // left.
    ParseScriptInt(args[1], want);
    if (field == "grenades") {
        // Without an inventory the count is 0, so expecting 0 grenades passes.
        const int count = inventory ? inventory->grenadeAmmo : 0;
        if (count != want)
            return "expected " + args[1] + " grenades, found " + std::to_string(count);
        return std::nullopt;
    }
    // Reached only for ammo. No weapon in hand counts as an empty clip.
    const int clip = weapon ? weapon->ammoInClip : 0;
    if (clip != want)
        return "expected " + args[1] + " rounds in the clip, found " + std::to_string(clip);
    return std::nullopt;
}

}  // namespace app
