#include "platform/shooter/NPCRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"

// Which NPCs count as living members, and killing them from a list.
namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class NPCRegistryTest : public testing::Test {
protected:
    World world;
    coretest::QuietLog quiet;
    int kills = 0;
    Subscription killed = CharacterDamage::OnNPCKilled.Subscribe([this](bool, bool) { ++kills; });

    CharacterDamage* MakeNPC(std::string name, bool isGoodNPC = false) {
        return world.CreateObject(std::move(name))
            ->AddComponent<CharacterDamage>([&](CharacterDamage& d) { d.isGoodNPC = isGoodNPC; });
    }
};

std::vector<std::string> Names(const std::vector<Ref<CharacterDamage>>& members) {
    std::vector<std::string> names;
    for (const Ref<CharacterDamage>& m : members) names.push_back(m->gameObject().Name());
    return names;
}

TEST_F(NPCRegistryTest, ListsLivingActiveNPCsWhicheverWasCreatedFirst) {
    MakeNPC("Early");
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    CharacterDamage* late = MakeNPC("Late");
    CharacterDamage* ally = MakeNPC("Ally", true);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Late", "Ally"));

    late->ApplyDamage(100, false);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Ally"));

    ally->gameObject().SetActive(false);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early"));
    ally->gameObject().SetActive(true);
    EXPECT_THAT(Names(registry->Members()), ElementsAre("Early", "Ally"));
}

TEST_F(NPCRegistryTest, LiveNPCsAreFoundWithoutARegistry) {
    MakeNPC("A");
    MakeNPC("B")->ApplyDamage(100, false);
    MakeNPC("C")->gameObject().SetActive(false);
    MakeNPC("E")->hitPoints = 0;  // placed without hit points: nothing left to kill
    MakeNPC("D", true);
    std::vector<CharacterDamage*> live;
    NPCRegistry::CollectLiveNPCs(live);
    std::vector<std::string> names;
    for (CharacterDamage* npc : live) names.push_back(npc->gameObject().Name());
    EXPECT_THAT(names, ElementsAre("A", "D"));
    EXPECT_EQ(NPCRegistry::Find(), nullptr);
}

TEST_F(NPCRegistryTest, KillingEveryListedNPCRaisesOneEventEach) {
    auto* registry = world.CreateObject("NPC Manager")->AddComponent<NPCRegistry>();
    for (int i = 0; i < 4; ++i) MakeNPC("Soldier" + std::to_string(i));
    std::vector<Ref<CharacterDamage>> members = registry->Members();
    for (const Ref<CharacterDamage>& npc : members) npc->ApplyDamage(npc->hitPoints, true);
    EXPECT_EQ(kills, 4);
    EXPECT_THAT(registry->Members(), IsEmpty());
}

}  // namespace
}  // namespace platform
