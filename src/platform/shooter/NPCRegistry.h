#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class CharacterDamage;

// The list of living NPCs of a mission, on the scene object "NPC Manager". An NPC joins when it
// becomes active (or when the registry is created, for NPCs already there) and leaves when it
// dies or becomes inactive. Target choice and orders to followers work over this list.
class NPCRegistry final : public Component {
public:
    // The first active registry of the current world, or none.
    static NPCRegistry* Find();
    // Every living NPC (not dead, hit points above 0) of the current world on an active
    // object, in creation order, whether or not a registry lists it (scripts and tests use
    // this). A hit of its hitPoints kills each of them.
    static void CollectLiveNPCs(std::vector<CharacterDamage*>& out);

    // Joining twice keeps one entry; a dead NPC is refused.
    void Register(CharacterDamage& npc);
    void Unregister(CharacterDamage& npc);
    // The members still alive, in the order they joined. A death changes the list: copy it
    // before killing members in a loop.
    const std::vector<Ref<CharacterDamage>>& Members();

    void Awake() override;

private:
    std::vector<Ref<CharacterDamage>> members_;
};

}  // namespace platform
