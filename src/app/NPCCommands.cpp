/*
 * Runs the script commands that place, check and print soldiers and load scenes, in two passes.
 * NPCCommandArgumentError looks at the text alone and needs no world; RunNPCCommand then acts on
 * the world and relies on that first pass, indexing arguments and using looked-up fields without
 * testing them again. The kFields table serves both passes: it gives the values a field may take
 * and the function that reads the current one as text. An empty string or an empty optional means
 * success.
 */
#include "app/NPCCommands.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "app/ObjectPath.h"
#include "app/ScriptChecks.h"
#include "npc/AI.h"
#include "npc/AIProbe.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/shooter/CharacterDamage.h"

namespace app {
namespace {
using platform::Vector3;

constexpr float kPositionTolerance = 0.5f;

// The result tells a number from a name for load-scene. Where the argument check has already
// proved the text numeric, callers ignore it.
bool Number(const std::string& text, float& out) {
    return ParseScriptFloat(text, out);
}
std::string Show(float value) {
    return platform::Format::General(value);
}
std::string Show(bool value) {
    return value ? "true" : "false";
}

// The fields expect-npc reads, each as the text it compares.
struct Field {
    const char* name;
    // "N" stands for a number, compared with a small tolerance. Anything else is a list of words
    // split by "|", of which the argument must be one.
    const char* values;  // what the value may be, for the argument check
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::string (*read)(const npc::AI& ai);
};
// An agent without an animator reads as -1, so expect-npc can check for that as for any other
// number.
int AnimState(const npc::AI& ai) {
    const platform::Animator* animator = ai.AnimatorComponent.Get();
    return animator ? animator->GetInteger(npc::AI::kAnimState) : -1;
}
// An agent without a CharacterDamage counts as alive, which also lets place-npc move it.
bool Alive(const npc::AI& ai) {
    const auto* character = ai.GetComponent<platform::CharacterDamage>();
    return !character || !character->IsDead();
}
// The order here is the order in which the error for an unknown field lists the names. A new row
// needs no other change: the check, the comparison and that message all read the table.
const Field kFields[] = {
    {"target", "none|player|lean|npc",
     [](const npc::AI& ai) { return std::string(npc::AIProbe(ai).TargetKind()); }},
    {"targetVisible", "true|false", [](const npc::AI& ai) { return Show(ai.targetVisible); }},
    {"heardPlayer", "true|false", [](const npc::AI& ai) { return Show(ai.heardPlayer); }},
    {"heardTarget", "true|false", [](const npc::AI& ai) { return Show(ai.heardTarget); }},
    {"playerIsBehind", "true|false", [](const npc::AI& ai) { return Show(ai.playerIsBehind); }},
    {"followPlayer", "true|false", [](const npc::AI& ai) { return Show(ai.followPlayer); }},
    {"orderedMove", "true|false", [](const npc::AI& ai) { return Show(ai.orderedMove); }},
    {"alive", "true|false", [](const npc::AI& ai) { return Show(Alive(ai)); }},
    {"factionNum", "N", [](const npc::AI& ai) { return std::to_string(ai.factionNum); }},
    {"attackRangeAmt", "N", [](const npc::AI& ai) { return Show(ai.attackRangeAmt); }},
    {"AnimState", "N", [](const npc::AI& ai) { return std::to_string(AnimState(ai)); }},
};
// Matches the exact name, case included. "position" has no row because it takes several numbers,
// so callers must deal with it before they search here.
const Field* FindField(const std::string& name) {
    for (const Field& field : kFields)
        if (name == field.name) return &field;
    return nullptr;
}

// The agent at path: on the object or, for a path to one of its parts, above it.
npc::AI* FindAgent(platform::World& world, const std::string& path) {
    platform::GameObject* object = FindByPath(world, path);
    return object ? object->GetComponentInParent<npc::AI>() : nullptr;
}

// Uses the same Alive, AnimState and probe readings as the table, so a printed state agrees with
// what expect-npc would find.
std::string StateLine(const npc::AI& ai) {
    const Vector3 p = ai.transform().Position();
    const npc::AIProbe probe(ai);
    std::ostringstream line;
    line << ai.gameObject().Name() << ": side " << ai.factionNum << ", "
         << (Alive(ai) ? "alive" : "dead") << ", target " << probe.TargetKind()
         << (ai.targetVisible ? " (seen)" : "") << (ai.heardPlayer ? ", heard the player" : "")
         << ", AnimState " << AnimState(ai) << ", at (" << Show(p.x) << ", " << Show(p.y) << ", "
         << Show(p.z) << ")";
    return line.str();
}
}  // namespace

// A name added here needs its own branch in RunNPCCommand, since whatever reaches the end of that
// function is treated as expect-npc.
bool IsNPCCommand(const std::string& name) {
    return name == "place-npc" || name == "expect-npc" || name == "npc-state" ||
           name == "load-scene";
}

std::string NPCCommandArgumentError(const ScriptCommand& c) {
    const auto& args = c.args;
    const auto numbers = [&](std::size_t from, std::size_t to) {
        return ScriptNumbersError(args, from, to);
    };
    // The end is exclusive: arguments 1 to 4 are x, y, z and yaw, after the path in argument 0.
    if (c.name == "place-npc") return numbers(1, 5);
    // A number is a build index, and only a whole one names a scene.
    float index = 0;
    // "2" passes and "2.5" is refused, while text that does not parse is left to be looked up as a
    // scene name. Whether the index or name exists can only be told once there is a world.
    if (c.name == "load-scene" && Number(args[0], index) && index != std::floor(index))
        return "expected a scene name or a whole index, found '" + args[0] + "'";
    if (c.name == "expect-npc") {
        const std::string& field = args[1];
        if (field == "position") return ScriptPositionError(args, 2);
        const Field* known = FindField(field);
        if (!known) {
            std::string names = "position";
            for (const Field& f : kFields) names += std::string(", ") + f.name;
            return "expected one of " + names + ", found '" + field + "'";
        }
        if (args.size() != 3) return "expected one value after " + field;
        if (std::string(known->values) == "N") return numbers(2, 3);
        // Bars at both ends make a partial word fail: "|none|player|lean|npc|" contains "|lean|"
        // but not "|lea|".
        const std::string allowed = std::string("|") + known->values + "|";
        if (allowed.find("|" + args[2] + "|") == std::string::npos)
            return "expected " + std::string(known->values) + " after " + field + ", found '" +
                   args[2] + "'";
    }
    return {};
}

std::optional<std::string> RunNPCCommand(platform::World& world, const ScriptCommand& c,
                                         std::ostream& out) {
    const auto& args = c.args;
    if (c.name == "load-scene") {
        float index = 0;
        // Text that parses as a number is always an index, so a scene named with digits alone
        // cannot be reached by its name. With three scenes, 2 loads the last and 3 is refused.
        if (Number(args[0], index)) {
            // Compared before the conversion, which a number beyond an int's range would break.
            if (index < 0 || index >= static_cast<float>(world.SceneCount()))
                return "expected a scene index below " + std::to_string(world.SceneCount()) +
                       ", found " + args[0];
            world.LoadScene(static_cast<int>(index));
        } else {
            if (world.SceneIndexOf(args[0]) < 0)
                return "expected a scene named " + args[0] + ", found none";
            world.LoadScene(args[0]);
        }
        return std::nullopt;
    }
    // Handled before the agent lookup below, which reads the first argument. With no active agent
    // it prints nothing and still succeeds.
    if (c.name == "npc-state" && args.empty()) {
        std::vector<npc::AI*> agents;
        world.FindComponents(agents, true);
        for (const npc::AI* ai : agents)
            if (ai->gameObject().ActiveInHierarchy())
                out << "npc-state: " << StateLine(*ai) << "\n";
        return std::nullopt;
    }

    // The remaining commands all name their soldier in the first argument.
    npc::AI* ai = FindAgent(world, args[0]);
    if (!ai) return "expected a soldier at " + args[0] + ", found none";
    if (c.name == "npc-state") {
        out << "npc-state: " << StateLine(*ai) << "\n";
        return std::nullopt;
    }
    if (c.name == "place-npc") {
        // A body has left the navigation mesh: it would be put anywhere, off the mesh too.
        if (!Alive(*ai)) return "expected a live soldier at " + args[0] + ", found it dead";
        float v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < 4; ++i) Number(args[i + 1], v[i]);
        platform::Transform& placement = ai->transform();
        // Only the yaw is given, so any pitch or roll the soldier had is cleared.
        placement.SetRotation(platform::Quaternion::Euler(0, v[3], 0));
        auto* nav = ai->GetComponent<platform::NavMeshAgent>();
        // Warp can refuse a place, and that refusal becomes the command's error. Without an
        // enabled nav agent the position is set as given, with no mesh check.
        if (nav && nav->Enabled()) {
            if (!nav->Warp({v[0], v[1], v[2]}))
                return "expected a place on the navigation mesh near (" + args[1] + ", " + args[2] +
                       ", " + args[3] + "), found none";
        } else {
            placement.SetPosition({v[0], v[1], v[2]});
        }
        return std::nullopt;
    }

    // expect-npc
    const std::string& field = args[1];
    if (field == "position")
        return ExpectNear(args[0], ai->transform().Position(), args, 2, kPositionTolerance);
    // Not tested for null: the argument check has already refused unknown names.
    const Field* known = FindField(field);
    std::string found = known->read(*ai);
    std::string want = args[2];
    if (std::string(known->values) == "N") {
        // A found value that is not a finite number ("NaN") matches nothing.
        float a = 0, b = 0;
        // Compared as numbers, so a wanted "1.50" matches a found "1.5"; the tolerance absorbs
        // what is lost in turning floats into text.
        if (Number(found, a) && Number(want, b) && std::fabs(a - b) < 1e-4f) return std::nullopt;
    } else if (found == want) {
        return std::nullopt;
    }
    return "expected " + args[0] + " " + field + " " + want + ", found " + found;
}

}  // namespace app
