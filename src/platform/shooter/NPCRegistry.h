#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

class CharacterDamage;
class GameObject;
class NPCAgent;

// The NPCs of a mission, on the scene object "NPC Manager". It keeps two lists: the living
// characters (a character joins when it becomes active, or when the registry is created, and
// leaves when it dies or becomes inactive), and the agents, which add themselves when they start
// and leave at their death. Target choice and orders to followers work over the agents.
class NPCRegistry final : public Component {
public:
    // The first active registry of the current world, or none.
    static NPCRegistry* Find();
    // Every living NPC (not dead, hit points above 0) of the current world on an active
    // object, in creation order, whether or not a registry lists it (scripts and tests use
    // this). A hit of its hitPoints kills each of them.
    static void CollectLiveNPCs(std::vector<CharacterDamage*>& out);

    // The agents, in the order they joined; entries whose agent is gone read as none.
    std::vector<Ref<NPCAgent>> Npcs;

    // Joining twice keeps one entry; a dead NPC is refused.
    void Register(CharacterDamage& npc);
    void Unregister(CharacterDamage& npc);
    // The members still alive, in the order they joined. A death changes the list: copy it
    // before killing members in a loop.
    const std::vector<Ref<CharacterDamage>>& Members();

    // Joining twice keeps one entry.
    void AddAgent(NPCAgent& agent);
    void RemoveAgent(NPCAgent& agent);

    // Chooses a target for agent (on self, at position, seeing as far as range, of side
    // `side`): the player when it is within its noticing range (less for a crouching or prone
    // player the agent has not heard) and strictly closer than the nearest hostile agent; else,
    // for a hunter, the player anyway; else the nearest hostile agent within range. Only agents
    // that can fight count. Without any of these the agent keeps its target.
    void FindClosestTarget(const GameObject& self, NPCAgent& agent, Vector3 position, float range,
                           int side);

    // Sends the player's followers (allies that follow the player or are on an ordered move
    // and do not lead) running to position as an ordered move; they stop following. The first
    // of them with a move-to line speaks it. Returns how many were ordered.
    int MoveFollowers(Vector3 position);

    void Awake() override;

private:
    std::vector<Ref<CharacterDamage>> members_;
};

}  // namespace platform
