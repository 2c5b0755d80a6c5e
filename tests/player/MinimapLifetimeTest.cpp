/*
 * Builds a small minimap with two tracked soldiers, destroys one piece of it at a time and counts
 * the icons left after the next frames. Each scenario is a block with its own world, so it starts
 * from two icons and the whole world is torn down at the block's end, in whatever state the
 * scenario left it. A destroyed object is not touched again by the test, so a stale access can
 * come from the minimap or its trackers alone.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/WidgetFactory.h"
#include "player/MinimapIcon.h"
#include "player/MinimapObject.h"
#include "player/MinimapSystem.h"
#include "support/TestWorld.h"

// The minimap and what it tracks go in any order: a tracked object destroyed outright, the
// focus destroyed, or an icon destroyed by something else leaves no icon behind and nothing
// that reaches a destroyed object (under the sanitizers, a use after free).
namespace player {
namespace {

using platform::GameObject;

// Not a gtest fixture but a plain object, so that one test can build a fresh one for each
// scenario.
class MinimapLifetime : public testsupport::TestWorld {
public:
    MinimapLifetime() {
        GameObject* canvas = platform::WidgetFactory::Canvas("Minimap", 0);
        GameObject* icons = platform::WidgetFactory::At("Icons", canvas, {0.5f, 0.5f}, {0, 0});
        // Template, icons root and focus have to exist before the minimap is added, because its
        // setup function stores pointers to them.
        GameObject* iconTemplate = world().CreateTemplate("IconTemplate");
        iconTemplate->AddComponent<platform::RectPlacement>();
        iconTemplate->AddComponent<platform::Image>(
            [](platform::Image& i) { i.picture = platform::Pictures::Register("Dot", 8, 8); });
        iconTemplate->AddComponent<MinimapIcon>();
        focus = world().CreateObject("Focus");
        minimap = canvas->AddComponent<MinimapSystem>([&](MinimapSystem& m) {
            m.m_iconsRoot = icons->GetComponent<platform::RectPlacement>();
            m.m_iconTemplate = iconTemplate;
            m.m_mapFocus = focus;
        });
        for (const char* name : {"Soldier1", "Soldier2"}) {
            GameObject* soldier = world().CreateObject(name);
            soldier->transform().SetPosition({0, 0, 10});
            // Added before the tracker, so that the character is already there when the tracker
            // wakes and can learn of its death.
            soldier->AddComponent<platform::CharacterDamage>(
                [](platform::CharacterDamage& d) { d.hitPoints = 10; });
            tracked.push_back(soldier->AddComponent<MinimapObject>());
        }
        // The second frame gives the icons time to be shown as well as made, since showing lags a
        // frame behind.
        Step(2);
    }
    // Counts the children under the root, hidden ones included, so an icon that was merely
    // switched off would still be noticed.
    int Icons() const { return minimap->m_iconsRoot->transform().ChildCount(); }

    GameObject* focus = nullptr;
    MinimapSystem* minimap = nullptr;
    std::vector<MinimapObject*> tracked;
};

TEST(MinimapLifetimeTest, WhateverGoesFirstNoIconOutlivesItsObjectAndNothingBreaks) {
    {
        SCOPED_TRACE("a tracked object destroyed outright");
        MinimapLifetime run;
        ASSERT_EQ(run.Icons(), 2);
        run.world().Destroy(&run.tracked[0]->gameObject());
        run.Step(2);
        EXPECT_EQ(run.Icons(), 1);
        // The pool is checked besides the children: an entry left there would point to an icon
        // that is gone.
        EXPECT_EQ(run.minimap->m_iconsPool.size(), 1u);
    }
    {
        SCOPED_TRACE("the tracker alone destroyed, then its character killed");
        MinimapLifetime run;
        // Taken before the tracker is destroyed, because tracked[0] must not be used afterwards.
        // The soldier itself lives on.
        GameObject& soldier = run.tracked[0]->gameObject();
        run.world().Destroy(run.tracked[0]);
        run.Step();
        EXPECT_EQ(run.Icons(), 1);
        platform::HitInfo shot;
        // 50 damage against 10 hit points kills, which raises the death that the destroyed tracker
        // had an interest in. The count must stay at the one icon of the other soldier.
        shot.damage = 50;
        soldier.GetComponent<platform::CharacterDamage>()->ApplyDamage(shot);
        run.Step(2);
        EXPECT_EQ(run.Icons(), 1);
    }
    {
        SCOPED_TRACE("the focus destroyed");
        MinimapLifetime run;
        run.world().Destroy(run.focus);
        run.Step(2);
        // Losing the focus costs no icon, and the soldiers can still leave one by one.
        EXPECT_EQ(run.Icons(), 2);
        run.world().Destroy(&run.tracked[1]->gameObject());
        run.Step();
        EXPECT_EQ(run.Icons(), 1);
    }
    {
        SCOPED_TRACE("an icon destroyed by something else, then its object leaving");
        MinimapLifetime run;
        // The icon goes while its soldier is still tracked, so the minimap has to cope with an
        // entry whose icon is gone.
        run.world().Destroy(&run.minimap->IconOf(*run.tracked[0])->gameObject());
        run.Step(2);
        EXPECT_EQ(run.Icons(), 1);
        // Leaving now has no icon left to remove. The soldier is only deactivated, so tracked[0]
        // may still be passed to IconOf().
        run.tracked[0]->gameObject().SetActive(false);
        run.Step();
        EXPECT_EQ(run.minimap->IconOf(*run.tracked[0]), nullptr);
    }
}

}  // namespace
}  // namespace player
