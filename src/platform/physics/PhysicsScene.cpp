/*
 * Keeps the world's registered colliders in two sets: static ones in a tree built again as a whole
 * once something marks them dirty, moving ones in a tree whose leaves are updated one by one. Sync
 * brings both in step with the transforms and has to run before the entries are read. After each
 * update CheckTriggers syncs, pairs triggers with the moving colliders inside them, and reports
 * the pairs that ended and then those that began. Callbacks can register or unregister colliders,
 * so pairs and listeners are copied before any is called.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerListener.h"

namespace platform {
namespace {

// Takes a snapshot of the collider, so later changes to its layer, trigger flag or placement stay
// unseen until the entry is made again or refreshed. A layer outside 0-31 gives the bit 0, which
// no mask can match.
PhysicsScene::Entry MakeEntry(Collider& c) {
    Shape shape = c.WorldShape();
    return {&c, shape, shape.Bounds().Expanded(PhysicsScene::kBoundsPad),
            Layers::Bit(c.gameObject().Layer()), c.isTrigger};
}

}  // namespace

PhysicsScene::PhysicsScene(World& world) : sortRoom(256), world_(&world) {
    world.AddHook(World::Phase::AfterUpdate, [this] { CheckTriggers(); });
}

PhysicsScene::~PhysicsScene() = default;

PhysicsScene* PhysicsScene::Current() {
    World* world = World::CurrentOrNull();
    return world ? &world->Service<PhysicsScene>() : nullptr;
}

PhysicsScene* PhysicsScene::Existing() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<PhysicsScene>() : nullptr;
}

void PhysicsScene::Register(Collider& c) {
    if (c.scene_) return;
    c.scene_ = this;
    // Unregister goes by this copy, because `moving` may be changed while the collider is
    // registered and would then point at the wrong list.
    c.registeredMoving_ = c.moving;
    if (c.moving) {
        // One slot indexes moving_, movingEntries_ and movingLeaves_ alike and is also the item in
        // the tree's leaf, so all four must change together.
        std::uint32_t slot = static_cast<std::uint32_t>(moving_.size());
        c.slot_ = slot;
        moving_.push_back(&c);
        movingEntries_.push_back(MakeEntry(c));
        movingLeaves_.push_back(movingTree_.Insert(movingEntries_.back().bounds, slot));
        c.syncedStamp_ = world_->PlacementStamp();
        Carry(c);
        // Its transform and those above it now say when they change.
        for (Transform* t = &c.transform(); t; t = t->Parent()) t->ReportChanges();
    } else {
        c.slot_ = static_cast<std::uint32_t>(statics_.size());
        statics_.push_back(&c);
        staticsDirty_ = true;
    }
}

// Fills the gap with the last collider of the list, so slots stay dense but change: a slot is good
// only until the next removal.
void PhysicsScene::Unregister(Collider& c) {
    if (c.scene_ != this) return;
    std::uint32_t slot = c.slot_;
    if (c.registeredMoving_) {
        // Must come before the lists change, since Uncarry finds the chain's head through moving_.
        Uncarry(c);
        movingTree_.Remove(movingLeaves_[slot]);
        std::uint32_t last = static_cast<std::uint32_t>(moving_.size() - 1);
        if (slot != last) {
            Collider& moved = *moving_[last];
            moving_[slot] = &moved;
            movingEntries_[slot] = movingEntries_[last];
            movingLeaves_[slot] = movingLeaves_[last];
            moved.slot_ = slot;
            movingTree_.SetItem(movingLeaves_[slot], slot);
            // Only the head of a transform's chain is known by slot. With five colliders and slot
            // 1 removed, the one in slot 4 moves to 1; if its transform reported 5, it now reports
            // 2. If another collider heads the chain, the pointers still hold.
            if (moved.transform().ReportSlot() == last + 1)
                moved.transform().SetReportSlot(slot + 1);
        }
        moving_.pop_back();
        movingEntries_.pop_back();
        movingLeaves_.pop_back();
    } else {
        Collider* last = statics_.back();
        statics_[slot] = last;
        last->slot_ = slot;
        statics_.pop_back();
        staticsDirty_ = true;
    }
    c.scene_ = nullptr;
    // Comes last, when the lists are whole again, because the leave callbacks may register or
    // unregister other colliders.
    EndPairsOf(c);
}

// Moving colliders on one transform form a chain, the newest first. The transform keeps the head's
// slot plus one, so that 0 can mean it carries none.
void PhysicsScene::Carry(Collider& c) {
    Transform& t = c.transform();
    c.nextCarried_ = t.ReportSlot() ? moving_[t.ReportSlot() - 1] : nullptr;
    t.SetReportSlot(c.slot_ + 1);
}

void PhysicsScene::Uncarry(Collider& c) {
    Transform& t = c.transform();
    Collider* first = moving_[t.ReportSlot() - 1];
    if (first == &c) {
        t.SetReportSlot(c.nextCarried_ ? c.nextCarried_->slot_ + 1 : 0);
    } else {
        Collider* before = first;
        while (before->nextCarried_ != &c) before = before->nextCarried_;
        before->nextCarried_ = c.nextCarried_;
    }
    c.nextCarried_ = nullptr;
}

void PhysicsScene::Rebuild() {
    staticsDirty_ = false;
    ++staticGeneration_;
    staticEntries_.clear();
    staticEntries_.reserve(statics_.size());
    buildItems_.clear();
    buildItems_.reserve(statics_.size());
    for (Collider* c : statics_) {
        Entry e = MakeEntry(*c);
        // Two masks per item: the layer for queries that want triggers, and the same with triggers
        // left out as 0.
        buildItems_.push_back({e.bounds, e.layerBit, e.trigger ? 0u : e.layerBit});
        staticEntries_.push_back(e);
    }
    staticTree_.Build(buildItems_, buildOrder_);
    // Leaves read their entries in sequence.
    std::vector<Entry> ordered;
    ordered.reserve(staticEntries_.size());
    for (std::uint32_t index : buildOrder_) ordered.push_back(staticEntries_[index]);
    staticEntries_.swap(ordered);
    // Gathered only after the reordering, as these are indices into the final order.
    staticTriggers_.clear();
    for (std::uint32_t i = 0; i < staticEntries_.size(); ++i)
        if (staticEntries_[i].trigger) staticTriggers_.push_back(i);
}

// A move of any ancestor moves the collider too, so the whole chain of parents is compared with
// the stamp of its last refresh.
bool PhysicsScene::Changed(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        if (t->ChangeStamp() > c.syncedStamp_) return true;
    return false;
}

void PhysicsScene::Refresh(Collider& c) {
    const std::uint32_t slot = c.slot_;
    Entry& e = movingEntries_[slot];
    // Made in place (a shape is large to copy) over the old one, which needs no destruction.
    static_assert(std::is_trivially_destructible_v<Shape>);
    new (&e.shape) Shape(c.WorldShape());
    e.bounds = e.shape.Bounds().Expanded(kBoundsPad);
    e.layerBit = Layers::Bit(c.gameObject().Layer());
    e.trigger = c.isTrigger;
    // Often leaves the tree untouched: the leaf's box has a margin, so it can be larger than
    // e.bounds.
    movingTree_.Update(movingLeaves_[slot], e.bounds);
    c.syncedStamp_ = world_->PlacementStamp();
}

void PhysicsScene::Sync() {
    // Stands before the stamp test because SyncOne marks statics dirty without any transform
    // having changed.
    if (staticsDirty_) Rebuild();
    std::uint64_t now = world_->PlacementStamp();
    if (now == lastSync_) return;
    // Only the transforms that carry moving colliders (or lie above them) report; each
    // reported one refreshes the moving colliders at and below it.
    world_->TakePlacementReports(reports_);
    for (const Ref<Transform>& ref : reports_) {
        Transform* t = ref.Get();
        if (!t) continue;
        for (Transform* up = t->Parent(); up && !up->ReportsChanges(); up = up->Parent())
            up->ReportChanges();  // a new parent since it was marked
        RefreshBelow(*t);
    }
    lastSync_ = now;
}

void PhysicsScene::RefreshCarried(Transform& t) {
    const std::uint32_t head = t.ReportSlot();
    if (!head) return;
    Collider* first = moving_[head - 1];
    if (!first->nextCarried_) {
        if (Changed(*first)) Refresh(*first);
        return;
    }
    // Several on one object: in the order of its components, as they were added.
    for (const auto& component : t.gameObject().Components())
        for (Collider* c = first; c; c = c->nextCarried_)
            if (c == component.get() && Changed(*c)) Refresh(*c);
}

// Skipping a child that does not report is sound only because Register and Sync mark every
// transform above a moving collider.
void PhysicsScene::RefreshBelow(Transform& t) {
    RefreshCarried(t);
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& child = t.Child(i);
        if (!child.ReportsChanges()) continue;
        // A part with colliders and nothing below it (a body's or head's) needs no descent.
        if (child.ChildCount() == 0)
            RefreshCarried(child);
        else
            RefreshBelow(child);
    }
}

// Refreshes without asking Changed, since a new size or trigger flag leaves the transform's stamp
// as it was.
void PhysicsScene::SyncOne(Collider& c) {
    if (c.scene_ != this) return;
    if (c.registeredMoving_)
        Refresh(c);
    else
        staticsDirty_ = true;
}

// Spares the next Sync its work after a collider's own move. With lastSync_ and the stamp before
// the move both 40 and the stamp now 41, lastSync_ becomes 41. Had lastSync_ been 38, something
// else had moved as well, so it stays 38 and the next Sync still reads the reports.
void PhysicsScene::SyncOwnMove(Collider& c, std::uint64_t stampBeforeMove) {
    if (c.scene_ != this) return;
    if (!c.registeredMoving_) return SyncOne(c);
    bool wasInSync = lastSync_ == stampBeforeMove;
    // What the body carries moved with it (a player's lean point): refreshed too, or the
    // scene would count as in step while they stayed behind.
    RefreshBelow(c.transform());
    if (wasInSync) lastSync_ = world_->PlacementStamp();
}

// ---- Triggers ----

void PhysicsScene::CheckTriggers() {
    std::uint64_t frame = world_->FrameCount();
    Sync();
    // NoteOverlap appends new pairs at the end, so those from this index on are this frame's.
    std::size_t before = pairs_.size();
    // Triggers are few: each looks for the moving colliders in it.
    auto check = [&](const Entry& t) {
        movingTree_.VisitBox(t.bounds, [&](std::uint32_t slot) {
            const Entry& mover = movingEntries_[slot];
            // Two triggers make no pair, nor do two static colliders, as only the moving tree is
            // searched. The bounds are tested again because the tree compared the larger leaf box.
            if (mover.trigger || !mover.bounds.Overlaps(t.bounds)) return;
            if (&t.collider->gameObject() == &mover.collider->gameObject()) return;
            if (Physics::IsIgnoringCollision(*t.collider, *mover.collider)) return;
            if (shape_query::Overlap(t.shape, mover.shape))
                NoteOverlap(*t.collider, *mover.collider, frame);
        });
    };
    for (std::uint32_t index : staticTriggers_) check(staticEntries_[index]);
    for (const Entry& e : movingEntries_)
        if (e.trigger) check(e);
    // Pairs not seen this frame have ended; new ones (from `before` on) have begun.
    std::vector<TriggerPair> begun(pairs_.begin() + static_cast<std::ptrdiff_t>(before),
                                   pairs_.end());
    std::vector<TriggerPair> ended;
    // Pairs leave the list before anyone is told, so a callback that disables one of their
    // colliders cannot end them a second time.
    std::erase_if(pairs_, [&](const TriggerPair& p) {
        if (p.seenFrame == frame) return false;
        ended.push_back(p);
        return true;
    });
    NotifyEnded(ended);
    for (TriggerPair& p : begun) {
        // A callback may already have ended this pair (a collider disabled meanwhile).
        auto live = std::find_if(pairs_.begin(), pairs_.end(), [&](const TriggerPair& q) {
            return q.trigger == p.trigger && q.other == p.other;
        });
        if (live == pairs_.end()) continue;
        // Set before the callbacks: if one of them disables a collider, EndPairsOf then sends the
        // leave that matches this enter.
        live->entered = true;
        Collider* t = p.trigger.Get();
        Collider* o = p.other.Get();
        if (!t || !o) continue;
        Notify(*t, *o, true);
        // Both are looked up again, as the first callback may have destroyed either.
        if ((t = p.trigger.Get()) && (o = p.other.Get())) Notify(*o, *t, true);
    }
}

void PhysicsScene::NoteOverlap(Collider& trigger, Collider& other, std::uint64_t frame) {
    for (TriggerPair& p : pairs_) {
        if (p.trigger.Get() == &trigger && p.other.Get() == &other) {
            p.seenFrame = frame;
            return;
        }
    }
    pairs_.push_back({Ref<Collider>(trigger), Ref<Collider>(other), frame});
}

void PhysicsScene::EndPairsOf(Collider& c) {
    std::vector<TriggerPair> ended;
    std::erase_if(pairs_, [&](const TriggerPair& p) {
        if (p.trigger.Get() != &c && p.other.Get() != &c) return false;
        ended.push_back(p);
        return true;
    });
    NotifyEnded(ended);
}

void PhysicsScene::NotifyEnded(std::vector<TriggerPair>& ended) {
    for (TriggerPair& p : ended) {
        // A pair that ended before its enter was sent gets no leave either.
        if (!p.entered) continue;
        Collider* t = p.trigger.Get();
        Collider* o = p.other.Get();
        if (!t || !o) continue;
        Notify(*t, *o, false);
        if ((t = p.trigger.Get()) && (o = p.other.Get())) Notify(*o, *t, false);
    }
}

// Listeners on an inactive object hear nothing, not even a leave; the other side of the pair is
// told by its own call.
void PhysicsScene::Notify(Collider& at, Collider& other, bool entered) {
    GameObject& object = at.gameObject();
    if (!object.ActiveInHierarchy()) return;
    // Held as references and checked again before each call, since one listener may destroy or
    // disable the next, or the other collider.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : object.Components())
        if (dynamic_cast<TriggerListener*>(c.get())) listeners.emplace_back(c.get());
    Ref<Collider> otherRef(other);
    for (const Ref<Component>& ref : listeners) {
        Component* c = ref.Get();
        Collider* o = otherRef.Get();
        if (!c || !o || !c->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(c);
        if (entered)
            listener->OnTriggerEnter(*o);
        else
            listener->OnTriggerExit(*o);
    }
}

}  // namespace platform
