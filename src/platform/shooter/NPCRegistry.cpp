#include "platform/shooter/NPCRegistry.h"

#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"

namespace platform {

NPCRegistry* NPCRegistry::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::CollectLiveNPCs(std::vector<CharacterDamage*>& out) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    std::vector<CharacterDamage*> found;
    world->FindComponents<CharacterDamage>(found, true);
    for (CharacterDamage* npc : found) {
        const GameObject& body = npc->gameObject();
        if (!npc->IsDead() && npc->hitPoints > 0 && body.ActiveInHierarchy() &&
            !body.DestroyRequested())
            out.push_back(npc);
    }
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
    if (npc.registry_.Get() == this) npc.registry_.Reset();
    std::erase_if(members_, [&npc](const Ref<CharacterDamage>& member) {
        return member.Get() == &npc || !member;
    });
}

const std::vector<Ref<CharacterDamage>>& NPCRegistry::Members() {
    std::erase_if(members_,
                  [](const Ref<CharacterDamage>& member) { return !member || member->IsDead(); });
    return members_;
}

}  // namespace platform
