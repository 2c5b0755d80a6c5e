/*
 * Entry and arrival are two steps: the player's entry sends the NPC off and sets travelling_, then
 * Update polls the distance until it arrives and turns it once. Losing the NPC, the destination or
 * its ability to fight ends the wait.
 */
#include "platform/shooter/MoveTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/PlayerController.h"

namespace platform {

void MoveTrigger::OnTriggerEnter(Collider& other) {
    if (fired_ && !everyEntry) return;
    if (!other.gameObject().GetComponentInParent<PlayerController>()) return;
    NPCAgent* agent = npc.Get();
    const Transform* to = destination.Get();
    // Refused before fired_ is set, so a later entry can still use the single firing.
    if (!agent || !to || !agent->CanFight()) return;
    fired_ = true;
    travelling_ = true;
    agent->GoToPosition(to->Position(), true);
    agent->SetFollowed(true);
}

void MoveTrigger::Update() {
    if (!travelling_) return;
    NPCAgent* agent = npc.Get();
    const Transform* to = destination.Get();
    if (!agent || !to || !agent->CanFight()) {
        travelling_ = false;
        return;
    }
    if (Vector3::Distance(agent->transform().Position(), to->Position()) >=
        agent->ArrivalDistance())
        return;
    travelling_ = false;
    if (const Transform* player = agent->Player().placement)
        agent->TurnTowards(player->Position(), turnSpeed, turnSeconds, false);
}

}  // namespace platform
