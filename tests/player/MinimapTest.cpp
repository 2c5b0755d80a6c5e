/*
 * Checks the minimap from both ends: what a tracked object does by waking, moving, dying or
 * leaving, and what becomes of its icon. An object that becomes active is registered with the
 * minimap, which copies an icon from the template under its root and from then on places and shows
 * it frame by frame. The tests move objects or the focus, run a Step and read the result through
 * IconOf(), which is null for an object without an icon. Failures such as a missing template or
 * minimap are logged and not thrown, so those tests look in the log.
 */
#include "player/MinimapSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/WidgetFactory.h"
#include "player/MinimapIcon.h"
#include "player/MinimapObject.h"
#include "support/TestWorld.h"

// The minimap: where an icon sits for where its object stands around the focus, when it shows,
// and how icons come and go with the objects they track.
namespace player {
namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The focus is made with the fixture, before a minimap can be, so MakeMinimap() has something to
// point to.
class MinimapTest : public testing::Test, public testsupport::TestWorld {
protected:
    // A minimap with the class's own defaults (range 100, scale 1) and a focus at the origin.
    MinimapSystem* MakeMinimap(bool withTemplate = true) {
        GameObject* canvas = platform::WidgetFactory::Canvas("Minimap", 0);
        GameObject* icons = platform::WidgetFactory::At("Icons", canvas, {0.5f, 0.5f}, {0, 0});
        GameObject* iconTemplate = nullptr;
        // Without a template the minimap is still complete in its other parts, so the test that
        // asks for this sees the effect of that one gap.
        if (withTemplate) {
            iconTemplate = world().CreateTemplate("IconTemplate");
            iconTemplate->AddComponent<platform::RectPlacement>();
            iconTemplate->AddComponent<platform::Image>(
                [this](platform::Image& i) { i.picture = dot; });
            iconTemplate->AddComponent<MinimapIcon>();
        }
        return canvas->AddComponent<MinimapSystem>([&](MinimapSystem& m) {
            m.m_iconsRoot = icons->GetComponent<platform::RectPlacement>();
            m.m_iconTemplate = iconTemplate;
            m.m_mapFocus = focus;
        });
    }
    // The object is active at once, so it looks for a minimap even if none has been made yet. A
    // null icon means that the target brings no picture of its own.
    MinimapObject* Tracked(const char* name, Vector3 at,
                           std::shared_ptr<const platform::Picture> icon = nullptr) {
        GameObject* object = world().CreateObject(name);
        object->transform().SetPosition(at);
        return object->AddComponent<MinimapObject>([&](MinimapObject& o) {
            o.m_config.icon = icon;
            o.m_config.color = platform::Color::Red();
        });
    }
    // The icons under the minimap's root, and those of them shown.
    int Icons(const MinimapSystem& minimap, bool shownOnly = false) const {
        const platform::Transform& root = minimap.m_iconsRoot->transform();
        int n = 0;
        for (int i = 0; i < root.ChildCount(); ++i)
            if (!shownOnly || root.Child(i).gameObject().ActiveSelf()) ++n;
        return n;
    }
    Vector2 Offset(const MinimapSystem& minimap, const MinimapObject& object) const {
        // The object must have an icon: a null from IconOf() would be dereferenced here.
        return minimap.IconOf(object)->iconRect->anchoredPosition;
    }

    std::shared_ptr<const platform::Picture> dot = platform::Pictures::Register("Dot", 8, 8);
    GameObject* focus = world().CreateObject("Focus");
};

TEST_F(MinimapTest, AnIconSitsWhereItsObjectStandsAroundTheTurnedFocusHeightLeftOut) {
    struct Case {
        const char* what;
        float focusYaw;
        Vector3 object;
        float scale;
        Vector2 offset;
    };
    // The offset is the distance to the focus's right as x and ahead of it as y, each times the
    // scale. A yaw of 90 makes +x ahead and -z right, so {30, 0, 0} gives {0, 30} and {0, 0, 12}
    // gives {-12, 0}. The second row is 10 higher than the first and must land on the same point.
    const Case cases[] = {
        {"30 ahead at scale 2", 0, {0, 0, 30}, 2, {0, 60}},
        {"30 ahead, 10 higher", 0, {0, 10, 30}, 2, {0, 60}},
        {"to the right", 0, {20, 0, 0}, 1, {20, 0}},
        {"behind", 0, {0, 0, -15}, 1, {0, -15}},
        {"ahead of a focus turned to face +x", 90, {30, 0, 0}, 1, {0, 30}},
        {"left of a focus turned to face +x", 90, {0, 0, 12}, 1, {-12, 0}},
    };
    MinimapSystem* minimap = MakeMinimap();
    MinimapObject* object = Tracked("Soldier", {0, 0, 0});
    // One object and one icon serve for the whole table, so each row also shows that the icon
    // follows a change. A single Step is enough for the position, unlike for showing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus->transform().SetEulerAngles({0, c.focusYaw, 0});
        minimap->m_Scale = c.scale;
        object->transform().SetPosition(c.object);
        Step();
        const Vector2 at = Offset(*minimap, *object);
        EXPECT_NEAR(at.x, c.offset.x, 1e-3);
        EXPECT_NEAR(at.y, c.offset.y, 1e-3);
    }
}

// The range itself counts as outside: at 100 the icon exists but stays hidden, at 99.9 it is
// shown.
TEST_F(MinimapTest, IconsShowInsideTheRangeOnlyAndAFrameLate) {
    MinimapSystem* minimap = MakeMinimap();
    MinimapObject* object = Tracked("Soldier", {0, 0, 100});
    // Two frames, so that the icon is hidden because of the distance and not because of the delay
    // tested below.
    Step(2);
    EXPECT_FALSE(minimap->IconOf(*object)->gameObject().ActiveSelf()) << "exactly at the range";
    object->transform().SetPosition({0, 0, 99.9f});
    Step();
    EXPECT_FALSE(minimap->IconOf(*object)->gameObject().ActiveSelf()) << "shown a frame later";
    Step();
    EXPECT_TRUE(minimap->IconOf(*object)->gameObject().ActiveSelf());
}

TEST_F(MinimapTest, AnObjectThatLeavesTakesItsIconAndComingBackMakesOneFreshIcon) {
    MinimapSystem* minimap = MakeMinimap();
    MinimapObject* object = Tracked("Soldier", {0, 0, 10});
    Step();
    // Kept for comparison alone. The icon it points to goes when the object leaves, so it must not
    // be dereferenced after that.
    const MinimapIcon* first = minimap->IconOf(*object);
    object->gameObject().SetActive(false);
    // Checked without a Step: the icon is dropped from the map within the call that deactivates
    // the object.
    EXPECT_EQ(minimap->IconOf(*object), nullptr);
    object->gameObject().SetActive(true);
    // Two frames, because the new icon is shown a frame late and the count of shown icons below
    // includes it.
    Step(2);
    EXPECT_NE(minimap->IconOf(*object), first);
    EXPECT_EQ(Icons(*minimap), 1) << "the old icon is gone, not left lying under the root";
    EXPECT_EQ(Icons(*minimap, true), 1);
    EXPECT_EQ(minimap->m_iconsPool.size(), 1u);
}

TEST_F(MinimapTest, ADeadCharacterLeavesTheMap) {
    MinimapSystem* minimap = MakeMinimap();
    MinimapObject* soldier = Tracked("Soldier", {0, 0, 10});
    // The character is added after the tracker has already woken, so the tracker does not know of
    // it yet; switching the object off and on makes it look again.
    auto* damage = soldier->gameObject().AddComponent<platform::CharacterDamage>(
        [](platform::CharacterDamage& d) { d.hitPoints = 10; });
    soldier->gameObject().SetActive(false);  // it wakes again with its character
    soldier->gameObject().SetActive(true);
    Step();
    ASSERT_NE(minimap->IconOf(*soldier), nullptr);
    platform::HitInfo shot;
    // More than the 10 hit points, so this one shot kills. The soldier's object stays active, so
    // the icon can go only because of the death.
    shot.damage = 50;
    damage->ApplyDamage(shot);
    Step();
    EXPECT_EQ(minimap->IconOf(*soldier), nullptr);
    EXPECT_EQ(Icons(*minimap), 0);
    // The body going afterwards is no second unregistration.
    platform::Log::ClearHistory();
    // The history was emptied just before, so a "not registered" message found now can come from
    // this call alone.
    soldier->gameObject().SetActive(false);
    EXPECT_FALSE(LogMentions("not registered"));
}

// The failed first attempt is logged but not final: once a minimap exists, one Step gives the
// object its icon, and exactly one.
TEST_F(MinimapTest, AnObjectActiveBeforeTheMinimapExistsShowsOnceItDoes) {
    MinimapObject* early = Tracked("Early", {0, 0, 10});
    Step();
    EXPECT_TRUE(LogMentions("No minimap"));
    MinimapSystem* minimap = MakeMinimap();
    Step();
    ASSERT_NE(minimap->IconOf(*early), nullptr);
    EXPECT_EQ(Icons(*minimap), 1);
}

// The colour is taken over in either case, the picture only when the target has one. Pictures are
// compared by pointer, so an equal but separate picture would not pass.
TEST_F(MinimapTest, AnIconTakesItsTargetsColourAndPictureIfItHasOne) {
    MinimapSystem* minimap = MakeMinimap();
    const auto arrow = platform::Pictures::Register("Arrow", 8, 8);
    MinimapObject* plain = Tracked("Plain", {0, 0, 5});
    MinimapObject* marked = Tracked("Marked", {0, 0, 6}, arrow);
    Step();
    const platform::Image& plainImage = *minimap->IconOf(*plain)->image;
    EXPECT_EQ(plainImage.picture, dot) << "the template's picture stays";
    EXPECT_EQ(plainImage.color, platform::Color::Red());
    EXPECT_EQ(minimap->IconOf(*marked)->image->picture, arrow);
}

// The object stays unregistered when no icon can be built, so its leaving finds nothing to remove
// and is reported with the second message.
TEST_F(MinimapTest, WithoutATemplateNothingIsRegisteredAndLeavingSaysSo) {
    MinimapSystem* minimap = MakeMinimap(false);
    MinimapObject* object = Tracked("Soldier", {0, 0, 10});
    Step();
    EXPECT_TRUE(LogMentions("Minimap icon template is missing, icon construction aborted"));
    EXPECT_EQ(minimap->IconOf(*object), nullptr);
    object->gameObject().SetActive(false);
    EXPECT_TRUE(
        LogMentions("Trying to unregister icon that is not registered, how did this happen?"));
}

TEST_F(MinimapTest, WithoutAFocusOrAMinimapNothingBreaks) {
    MinimapSystem* minimap = MakeMinimap();
    // Cleared before the first Step, so the icon has never been placed around a focus.
    minimap->m_mapFocus = nullptr;
    MinimapObject* object = Tracked("Soldier", {0, 0, 10});
    Step(2);
    // The icon is made all the same but stays at the centre, although its object stands 10 ahead
    // of the origin.
    EXPECT_EQ(Offset(*minimap, *object), Vector2(0, 0));
    // The minimap goes first (a scene being unloaded); the object's leaving is only logged.
    world().Destroy(&minimap->gameObject());
    Step();
    object->gameObject().SetActive(false);
    EXPECT_TRUE(LogMentions("No minimap to take Soldier off"));
}

}  // namespace
}  // namespace player
