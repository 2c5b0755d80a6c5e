#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "npc/AI.h"
#include "npc/AIProbe.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecorder.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAttack.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/PlayerMover.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "player/CameraControl.h"
#include "player/PlayerBuilder.h"
#include "support/TestWorld.h"

namespace npctest {

using platform::GameObject;
using platform::Vector3;

constexpr int kNPCLayer = 13;

// A small world for the agent: a flat floor with walls where a test puts them, its navigation
// mesh, the "NPC Manager" registry, the mission's player (inactive until placed) and agents at
// chosen places. The player's stance, lean, drop time and shot times are plain fields to set;
// draws an agent makes can be forced through Force.
class AIWorld : public testsupport::TestWorld {
public:
    explicit AIWorld(float floorHalfSize = 30) : floorHalfSize_(floorHalfSize) {
        registry_ = world().CreateObject("NPC Manager")->AddComponent<platform::NPCRegistry>();
        Wall({0, -0.5f, 0}, {2 * floorHalfSize, 1, 2 * floorHalfSize}).SetName("Floor");
        player::PlayerParts parts = player::BuildPlayer(100);
        player_ = parts.root;
        if (!player_->GetComponent<platform::Collider>())
            player_->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
                c.center = {0, 0.9f, 0};
                c.height = 1.8f;
                c.radius = 0.35f;
                c.moving = true;
            });
    }

    // A box of scenery: a wall, on a layer, with a tag.
    GameObject& Wall(Vector3 center, Vector3 size, int layer = 0, const char* tag = nullptr) {
        GameObject* wall = world().CreateObject("Wall" + std::to_string(++walls_));
        wall->SetLayer(layer);
        if (tag) wall->SetTag(tag);
        wall->transform().SetPosition(center);
        wall->AddComponent<platform::BoxCollider>(
            [size](platform::BoxCollider& b) { b.size = size; });
        if (center.y >= 0) geometry_.AddBox(center, size * 0.5f);
        return *wall;
    }

    // A box turned by rotation (a ramp: tilted about x), walkable when its top faces up.
    GameObject& TurnedBox(Vector3 center, Vector3 size, platform::Quaternion rotation) {
        GameObject* box = world().CreateObject("Box" + std::to_string(++walls_));
        box->transform().SetPosition(center);
        box->transform().SetRotation(rotation);
        box->AddComponent<platform::BoxCollider>(
            [size](platform::BoxCollider& b) { b.size = size; });
        geometry_.AddBox(center, size * 0.5f, rotation);
        return *box;
    }

    // Builds the navigation mesh of the floor and the walls so far.
    void BuildMesh() {
        platform::NavMeshGeometry geometry = geometry_;
        geometry.AddBox({0, -0.5f, 0}, {floorHalfSize_, 0.5f, floorHalfSize_});
        mesh_ = platform::NavMesh::Build(geometry);
        ASSERT_NE(mesh_, nullptr);
        platform::Navigation::SetMesh(mesh_);
    }

    // Places the player (through the player mover) and activates it.
    void PlacePlayer(Vector3 position, float yawDegrees = 0) {
        platform::PlayerMover::Place(*player_, position, yawDegrees);
        player_->SetActive(true);
    }

    // An NPC as the missions make them: layer 13, a body capsule, its character, weapon,
    // navigation agent and agent, facing yaw. configure runs before the NPC wakes.
    npc::AI& Agent(const std::string& name, Vector3 position, float yawDegrees = 0,
                   const std::function<void(npc::AI&)>& configure = {}, bool active = true) {
        GameObject* root = world().CreateObject(name);
        root->SetActive(false);
        root->SetLayer(kNPCLayer);
        root->transform().SetPosition(position);
        root->transform().SetEulerAngles({0, yawDegrees, 0});
        root->AddComponent<platform::CapsuleCollider>([](platform::CapsuleCollider& c) {
            c.center = {0, 0.9f, 0};
            c.height = 1.8f;
            c.radius = 0.35f;
            c.moving = true;
        });
        root->AddComponent<platform::CharacterDamage>();
        root->AddComponent<platform::NPCAttack>();
        root->AddComponent<platform::NavMeshAgent>([](platform::NavMeshAgent& a) {
            a.radius = 0.4f;
            a.angularSpeed = 360;
        });
        npc::AI* ai = root->AddComponent<npc::AI>([&](npc::AI& a) {
            a.factionNum = 2;
            a.eyeHeight = 1.6f;
            a.randomSource = [this] { return NextDraw(); };
            if (configure) configure(a);
        });
        if (active) root->SetActive(true);
        return *ai;
    }

    // The next draws every agent makes, in order; once used up, draws are 0.5.
    void Force(std::initializer_list<float> draws) { draws_.insert(draws_.end(), draws); }
    float NextDraw() {
        if (draws_.empty()) return 0.5f;
        const float d = draws_.front();
        draws_.pop_front();
        return d;
    }

    // The player fires the weapon in hand now (as its shot would mark it).
    void PlayerFires(bool silent = false) {
        platform::Weapon& gun = weapon();
        gun.silentShots = silent;
        gun.shotStartTime = platform::Time::GameTime();
    }

    platform::GameObject& playerObject() { return *player_; }
    platform::PlayerMovement& movement() {
        return *player_->GetComponent<platform::PlayerMovement>();
    }
    platform::PlayerController& controller() {
        return *player_->GetComponent<platform::PlayerController>();
    }
    platform::WeaponInventory& inventory() {
        return *player_->GetComponentInChildren<platform::WeaponInventory>(true);
    }
    platform::Weapon& weapon() {
        platform::Weapon* inHand = inventory().WeaponInHand();
        return inHand ? *inHand : *player_->GetComponentInChildren<platform::Weapon>(true);
    }
    platform::NPCRegistry& registry() { return *registry_; }
    static float Now() { return platform::Time::GameTime(); }
    static npc::AIProbe Probe(const npc::AI& ai) { return npc::AIProbe(ai); }

    // A clip of silence of the given length, under name.
    static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name,
                                                           float seconds = 0.5f) {
        return platform::AudioClip::FromSamples(
            name, std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.0f), 100);
    }
    // Plays of a clip on the recorder.
    static std::size_t Plays(std::string_view clip) {
        return platform::SoundRecorder::Current()->Count(
            platform::SoundQuery().Clip(clip).PlaysOnly());
    }

private:
    float floorHalfSize_;
    int walls_ = 0;
    platform::NavMeshGeometry geometry_;
    std::shared_ptr<platform::NavMesh> mesh_;
    platform::NPCRegistry* registry_ = nullptr;
    GameObject* player_ = nullptr;
    std::deque<float> draws_;
};

}  // namespace npctest
