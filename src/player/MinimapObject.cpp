#include "player/MinimapObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerController.h"
#include "player/MinimapSystem.h"

namespace player {

void MinimapObject::OnEnable() {
    left_ = false;
    // A character's death takes it off the map, though its body stays.
    if (auto* npc = GetComponent<platform::CharacterDamage>()) {
        if (npc->IsDead()) {
            left_ = true;
            return;
        }
        died_ = npc->Died.Subscribe([this](const platform::HitInfo&) { Leave(); });
    } else if (auto* player = GetComponent<platform::PlayerController>()) {
        if (player->IsDead()) {
            left_ = true;
            return;
        }
        died_ = player->Died.Subscribe([this] { Leave(); });
    }
    if (MinimapSystem* minimap = MinimapSystem::Instance())
        minimap->RegisterMMObject(*this);
    else
        platform::Log::Write("No minimap: " + gameObject().Name() + " is not on it");
}

void MinimapObject::OnDisable() {
    died_.Reset();
    if (!left_) Leave();
    left_ = false;
}

void MinimapObject::Leave() {
    left_ = true;
    // The minimap may be gone already (a scene being unloaded): then there is nothing to leave.
    if (MinimapSystem* minimap = MinimapSystem::Instance())
        minimap->UnRegisterMMObject(*this);
    else
        platform::Log::Write("No minimap to take " + gameObject().Name() + " off");
}

}  // namespace player
