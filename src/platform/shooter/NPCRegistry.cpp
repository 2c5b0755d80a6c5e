/*
 * Tracks living characters and fighting agents in two separate lists, and picks targets and hands
 * out move orders from the agent list alone. Awake seeds the character list from a world scan;
 * Register and Unregister then maintain it together with each character's link back to its
 * registry. A target choice is not returned but delivered through the agent's own TargetPlayer or
 * TargetAgent. Both lists keep joining order, which settles distance ties and who speaks first.
 */
#include "platform/shooter/NPCRegistry.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAgent.h"

namespace platform {

NPCRegistry* NPCRegistry::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::CollectLiveNPCs(std::vector<CharacterDamage*>& out) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    // Gathered straight into the caller's list and filtered there: the autoplay bot asks
    // every frame with a list it keeps, so a warm call allocates nothing.
    const std::size_t first = out.size();
    world->FindComponents<CharacterDamage>(out, true);
    const auto notLive = [](const CharacterDamage* npc) {
        const GameObject& body = npc->gameObject();
        return npc->IsDead() || npc->hitPoints <= 0 || !body.ActiveInHierarchy() ||
               body.DestroyRequested();
    };
    // Only the part added by this call is filtered; entries the caller already had stay untouched.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), notLive),
              out.end());
}

void NPCRegistry::Awake() {
    std::vector<CharacterDamage*> present;
    CollectLiveNPCs(present);
    for (CharacterDamage* npc : present)
        if (npc->IsActiveAndEnabled()) Register(*npc);
}

void NPCRegistry::Register(CharacterDamage& npc) {
    if (npc.IsDead()) return;
    for (const Ref<CharacterDamage>& member : members_)
        if (member.Get() == &npc) return;
    members_.emplace_back(&npc);
    npc.registry_ = this;
}

void NPCRegistry::Unregister(CharacterDamage& npc) {
    // A link to another registry is left alone, so leaving this one cannot cut it.
    if (npc.registry_.Get() == this) npc.registry_.Reset();
    std::erase_if(members_, [&npc](const Ref<CharacterDamage>& member) {
        return member.Get() == &npc || !member;
    });
}

// Returns the list itself, not a copy: a later Register, Unregister or Members call can invalidate
// iterators into it.
const std::vector<Ref<CharacterDamage>>& NPCRegistry::Members() {
    std::erase_if(members_,
                  [](const Ref<CharacterDamage>& member) { return !member || member->IsDead(); });
    return members_;
}

}  // namespace platform

namespace platform {

void NPCRegistry::AddAgent(NPCAgent& agent) {
    for (const Ref<NPCAgent>& entry : Npcs)
        if (entry.Get() == &agent) return;
    Npcs.emplace_back(&agent);
}

void NPCRegistry::RemoveAgent(NPCAgent& agent) {
    std::erase_if(Npcs,
                  [&agent](const Ref<NPCAgent>& entry) { return !entry || entry.Get() == &agent; });
}

// With range 40 and a sneak factor of 0.5, an unheard player is noticed within 20 when crouched
// and within 15 when prone, so at distance 18 only the crouching one is.
void NPCRegistry::FindClosestTarget(const GameObject& self, NPCAgent& agent, Vector3 position,
                                    float range, int side) {
    const PlayerStance player = agent.Player();
    float noticing = range;
    if (!agent.HasHeardPlayer()) {
        if (player.prone)
            noticing = range * agent.SneakRangeFactor() * 0.75f;
        else if (player.crouched)
            noticing = range * agent.SneakRangeFactor();
    }

    // Squared distances: the choice only compares them.
    NPCAgent* nearest = nullptr;
    // Starting at the full range makes it the outer limit for agents and player alike; an agent
    // exactly at range is not chosen.
    float nearestSqr = range * range;
    for (const Ref<NPCAgent>& entry : Npcs) {
        NPCAgent* other = entry.Get();
        if (!other || other == &agent || !NPCAgent::Hostile(side, other->Side())) continue;
        const float sqr = (other->transform().Position() - position).SqrMagnitude();
        if (sqr < nearestSqr && &other->gameObject() != &self && other->CanFight()) {
            nearest = other;
            nearestSqr = sqr;
        }
    }

    if (player.placement && side != NPCAgent::kAllySide) {
        const float playerSqr = (player.placement->Position() - position).SqrMagnitude();
        // At equal distances the hostile agent wins over the player.
        if (playerSqr < noticing * noticing && playerSqr < nearestSqr) {
            agent.TargetPlayer();
            return;
        }
    }
    if (agent.HuntsPlayer()) {
        if (player.placement) agent.TargetPlayer();
        // A hunter stops here even without a player, so it keeps its present target and never
        // takes the nearest agent.
        return;
    }
    if (nearest) agent.TargetAgent(*nearest, true);
}

int NPCRegistry::MoveFollowers(Vector3 position) {
    // Copied first: an order may make an agent leave or join.
    std::vector<Ref<NPCAgent>> agents = Npcs;
    int ordered = 0;
    bool spoken = false;
    for (const Ref<NPCAgent>& entry : agents) {
        NPCAgent* agent = entry.Get();
        if (!agent || !agent->CanFight() || agent->Side() != NPCAgent::kAllySide) continue;
        if (!(agent->FollowsPlayer() || agent->OnOrderedMove()) || agent->LeadsPlayer()) continue;
        agent->GoToPosition(position, true);
        agent->StopFollowing();
        ++ordered;
        // Followers without a line return false, so the next one is asked until somebody speaks.
        if (!spoken) spoken = agent->SpeakMoveToLine();
    }
    return ordered;
}

}  // namespace platform
