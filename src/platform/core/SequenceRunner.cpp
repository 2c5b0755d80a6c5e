/*
 * Runs coroutines for components, with their frames taken from a pool. Start puts a sequence in a
 * record slot and runs it to its first wait; the wait notes the runner's clock_, and Tick later
 * compares that with the new clock to decide whether to resume. Ending a sequence destroys its
 * frame and bumps the slot's generation at once, so handles read as ended, but the slot stays in
 * order_ until the end of a Tick. Sequence bodies may start or stop sequences while they run, so
 * records_ and order_ can grow during any resume.
 */
#include "platform/core/SequenceRunner.h"

#include <algorithm>
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// ---- Coroutine frames come from size-class free lists (main thread only). ----
namespace {
constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 32;  // frames up to 1 KiB are pooled

// Each list links its free blocks through their own first bytes, so the pool needs no memory of
// its own for bookkeeping.
struct FramePool {
    std::array<void*, kClasses> freeLists{};
    ~FramePool() {
        for (void*& head : freeLists) {
            while (head) {
                void* next = *static_cast<void**>(head);
                ::operator delete(head);
                head = next;
            }
        }
    }
};
// Process-wide rather than per world: a pool holds only free memory, never a world's state, and
// frames may be freed after the world that started them has gone.
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    // Rounds up to whole granules: 100 bytes give (100 + 31) / 32 = class 4, a block of 128.
    std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    // The largest pooled class is 31, or 992 bytes; 993 already gives class 32 and goes to the
    // global heap.
    if (sizeClass >= kClasses) return ::operator new(size);
    void*& head = Pool().freeLists[sizeClass];
    if (head) {
        void* frame = head;
        head = *static_cast<void**>(frame);
        return frame;
    }
    // Allocates the full class size rather than size, because the block may later be reused for a
    // larger frame of the same class.
    return ::operator new(sizeClass* kGranule);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
    // Must work out the class exactly as operator new does, or a block would land in a list for
    // frames it cannot hold.
    std::size_t sizeClass = (size + kGranule - 1) / kGranule;
    if (sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    void*& head = Pool().freeLists[sizeClass];
    *static_cast<void**>(frame) = head;
    head = frame;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The frame held so far has no other owner, so it is destroyed before its handle is
        // overwritten.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

// Destroys the frame of a sequence that was never started; after Release or a move handle_ is
// empty and nothing happens.
Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// ---- Waits record the clock of the moment they began. ----
namespace {
// Without a current world, waits record a clock of zeros.
const SequenceRunner::Clock& NowClock() {
    World* world = World::CurrentOrNull();
    static const SequenceRunner::Clock none;
    return world ? world->Sequences().CurrentClock() : none;
}
}  // namespace

void SequenceWait::WaitForFrame() {
    kind = Kind::Frame;
    sinceFrame = NowClock().frame;
}

void SequenceWait::WaitForGameSeconds(double duration) {
    kind = Kind::GameSeconds;
    sinceFrame = NowClock().frame;
    since = NowClock().gameTime;
    seconds = duration;
}

void SequenceWait::WaitForRealSeconds(double duration) {
    kind = Kind::RealSeconds;
    sinceFrame = NowClock().frame;
    since = NowClock().realTime;
    seconds = duration;
}

void SequenceWait::WaitForSequence(SequenceHandle sequence) {
    kind = Kind::Sequence;
    sinceFrame = NowClock().frame;
    other = sequence;
}

// A handle is checked against the current world's runner, whose salt test turns away handles from
// other worlds.
bool SequenceHandle::Running() const {
    World* world = World::CurrentOrNull();
    return world && world->Sequences().Running(*this);
}

// ---- The runner ----
SequenceRunner::SequenceRunner(std::uint32_t salt) : salt_(salt) {
    records_.reserve(256);
    records_.push_back(Record{});  // index 0 is "no sequence"
}

SequenceRunner::~SequenceRunner() {
    StopEverything();
}

// Runs the body before returning, up to its first wait. An empty sequence gives a default handle,
// which never reads as running.
SequenceHandle SequenceRunner::Start(Component& owner, std::string name, Sequence sequence,
                                     const Clock& clock) {
    // From here the record owns the frame; the emptied parameter no longer destroys it.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    std::uint32_t index;
    if (firstFree_ != 0) {
        index = firstFree_;
        firstFree_ = records_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.push_back(Record{});
    }
    Record& record = records_[index];
    record.handle = handle;
    record.owner = &owner;
    record.name = std::move(name);
    record.active = true;
    record.stopRequested = false;
    record.nextFree = 0;
    // Taken before Resume: a body that ends without waiting bumps the generation, and this handle
    // then rightly reads as ended.
    SequenceHandle result(salt_, index, record.generation);
    // Counted before the body runs, since Finish may already take it off again inside Resume.
    ++owner.runningSequences_;
    ++runningCount_;
    order_.push_back(index);
    // The body's first wait reads this clock through NowClock, so it must be set before Resume.
    clock_ = clock;
    Resume(index);
    return result;
}

bool SequenceRunner::Ready(const Record& record, const Clock& clock) const {
    const SequenceWait& wait = record.handle.promise().wait;
    // No wait is over in the frame it began, so Seconds(0) resumes a frame later, and a sequence
    // already resumed in this pass is not run again when the loop reaches it. Sequence waits make
    // the same test in their own case.
    if (clock.frame <= wait.sinceFrame && wait.kind != SequenceWait::Kind::Sequence) return false;
    // Absorbs rounding: 0.3f widens to about 0.30000001, which a clock that advanced by exactly
    // 0.3 would otherwise miss by a frame.
    constexpr double kEpsilon = 1e-6;
    switch (wait.kind) {
        case SequenceWait::Kind::Frame:
            return true;
        case SequenceWait::Kind::GameSeconds:
            return clock.gameTime - wait.since >= wait.seconds - kEpsilon;
        case SequenceWait::Kind::RealSeconds:
            return clock.realTime - wait.since >= wait.seconds - kEpsilon;
        case SequenceWait::Kind::Sequence:
            return clock.frame > wait.sinceFrame && !Running(wait.other);
    }
    return false;
}

void SequenceRunner::Tick(const Clock& clock) {
    clock_ = clock;
    ticking_ = true;
    // Fixed before the loop, so sequences appended during the pass are not visited by it.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t index = order_[i];
        Record& record = records_[index];
        if (!record.active || record.resuming) continue;
        if (Ready(record, clock)) Resume(index);
    }
    ticking_ = false;
    if (orderDirty_) {
        // Ended records leave the order list here, and only then is their slot free again: a
        // slot reused while still listed would be listed twice (resumed out of start order, and
        // the list would grow with every restart).
        std::size_t kept = 0;
        for (std::uint32_t index : order_) {
            Record& record = records_[index];
            if (record.active) {
                order_[kept++] = index;
            } else {
                record.nextFree = firstFree_;
                firstFree_ = index;
            }
        }
        order_.resize(kept);
        orderDirty_ = false;
    }
}

void SequenceRunner::Resume(std::uint32_t index) {
    Sequence::Handle handle = records_[index].handle;
    records_[index].resuming = true;
    // The body may call Start with another clock; restoring ours lets sequences resumed later in
    // the pass record the right time.
    Clock saved = clock_;
    handle.resume();
    clock_ = saved;
    Record& record = records_[index];  // the vector may have grown meanwhile
    record.resuming = false;
    // A stop asked for while the body ran is carried out here, now that it is suspended.
    if (handle.done() || record.stopRequested) {
        // Built before Finish bumps the generation, because the waiters still hold the old one.
        SequenceHandle ended(salt_, index, record.generation);
        Finish(index);
        // Whoever waits for this sequence goes on in the same frame, as if it had run the
        // sequence itself.
        if (ticking_ && awaitedSequences_) ResumeWaitersOf(ended);
    } else if (handle.promise().wait.kind == SequenceWait::Kind::Sequence) {
        // Stays set from the first such wait on; until then ended sequences skip the scan for
        // waiters.
        awaitedSequences_ = true;
    }
}

// Resumes waiters without asking Ready. A waiter that ends in turn resumes its own waiters through
// Resume, so a chain of awaited sequences can unwind in one frame.
void SequenceRunner::ResumeWaitersOf(SequenceHandle ended) {
    // Goes by index, since a resumed body may append to order_ and invalidate iterators.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        const Record& record = records_[index];
        if (!record.active || record.resuming || record.stopRequested) continue;
        const SequenceWait& wait = record.handle.promise().wait;
        if (wait.kind == SequenceWait::Kind::Sequence && wait.other.Index() == ended.Index() &&
            wait.other.Generation() == ended.Generation())
            Resume(index);
    }
}

// The record is fully retired before the frame is destroyed: destructors of the sequence's locals
// may call back into the runner and make records_ grow, so record is not touched after that.
void SequenceRunner::Finish(std::uint32_t index) {
    Record& record = records_[index];
    Sequence::Handle handle = record.handle;
    Component* owner = record.owner;
    record.active = false;
    record.handle = {};
    record.owner = nullptr;
    record.name.clear();
    ++record.generation;
    // Skips 0 after a wrap, the generation of a default handle.
    if (record.generation == 0) record.generation = 1;
    orderDirty_ = true;  // the slot is freed when Tick takes it off the order list
    --runningCount_;
    if (owner) --owner->runningSequences_;
    handle.destroy();  // locals of the sequence are destroyed here
}

void SequenceRunner::StopAt(std::uint32_t index) {
    Record& record = records_[index];
    if (!record.active) return;
    // True when the body stops itself, directly or through code it calls. Destroying a coroutine
    // that is not suspended is undefined behaviour, so the request is only noted.
    if (record.resuming) {
        record.stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(index);
}

// A sequence asked to stop reads as ended at once, even while its body is still running to its
// next wait.
bool SequenceRunner::Running(SequenceHandle sequence) const {
    std::uint32_t index = sequence.Index();
    if (sequence.Salt() != salt_ || index == 0 || index >= records_.size()) return false;
    const Record& record = records_[index];
    return record.active && !record.stopRequested && record.generation == sequence.Generation();
}

void SequenceRunner::Stop(SequenceHandle sequence) {
    if (Running(sequence)) StopAt(sequence.Index());
}

void SequenceRunner::StopNamed(const Component& owner, std::string_view name) {
    // The owner's count of active records spares the scan when it has none.
    if (owner.runningSequences_ == 0) return;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        const Record& record = records_[index];
        if (record.active && record.owner == &owner && record.name == name) StopAt(index);
    }
}

int SequenceRunner::CountNamed(const Component& owner, std::string_view name) const {
    if (owner.runningSequences_ == 0) return 0;
    int count = 0;
    for (std::uint32_t index : order_) {
        const Record& record = records_[index];
        if (record.active && !record.stopRequested && record.owner == &owner && record.name == name)
            ++count;
    }
    return count;
}

void SequenceRunner::StopAll(const Component& owner) {
    if (owner.runningSequences_ == 0) return;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        std::uint32_t index = order_[i];
        if (records_[index].active && records_[index].owner == &owner) StopAt(index);
    }
}

void SequenceRunner::StopEverything() {
    // order_ keeps its length when sequences stop, and its size is read anew each round, so a
    // sequence started by a destructor on the way is stopped too.
    for (std::size_t i = 0; i < order_.size(); ++i) StopAt(order_[i]);
}

}  // namespace platform
