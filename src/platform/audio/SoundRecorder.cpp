/*
 * Keeps a bounded history of sound events next to running play counts per clip. Record stamps an
 * event with its number and the world's time, then stores it; the queries scan the stored events
 * through one shared filter. The counts live outside the ring buffer, so they still include plays
 * whose events have been pushed out. Names are interned, so events and count keys can hold plain
 * views of them.
 */
#include "platform/audio/SoundRecorder.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/NameTable.h"
#include "platform/core/RingBuffer.h"
#include "platform/core/World.h"

namespace platform {

struct SoundRecorder::Impl {
    RingBuffer<SoundEvent> events{kCapacity};
    NameTable names;
};

namespace {

// The set fields must all agree; the cheap number and kind tests come before the string ones.
bool Matches(const SoundEvent& event, const SoundQuery& query) {
    if (event.number < query.since) return false;
    if (query.kind && event.kind != *query.kind) return false;
    if (query.playsOnly && event.kind == SoundEvent::Kind::Stop) return false;
    if (query.emitter && event.emitter.Get() != query.emitter) return false;
    if (!query.object.empty() && event.object != query.object) return false;
    if (!query.clip.empty() && !SoundRecorder::ClipMatches(event.clip, query.clip)) return false;
    return true;
}

}  // namespace

SoundRecorder::SoundRecorder() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
SoundRecorder::~SoundRecorder() = default;

namespace {
// name is wanted itself or one of its numbered variations (wanted_1, wanted_2, ...).
bool NameMatches(std::string_view name, std::string_view wanted) {
    if (name == wanted) return true;
    // The 2 stands for the underscore and at least one digit: "shot" matches "shot_12", but not
    // "shot_" or "shot_big".
    if (name.size() < wanted.size() + 2 || name.substr(0, wanted.size()) != wanted ||
        name[wanted.size()] != '_')
        return false;
    const std::string_view number = name.substr(wanted.size() + 1);
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

bool SoundRecorder::ClipMatches(std::string_view clipPath, std::string_view wanted) {
    if (wanted.empty()) return false;
    if (NameMatches(clipPath, wanted)) return true;
    // A wanted name with a slash is a whole path, so it is not tried against the last part alone.
    if (wanted.find('/') != std::string_view::npos) return false;
    const std::size_t slash = clipPath.rfind('/');
    return slash != std::string_view::npos && NameMatches(clipPath.substr(slash + 1), wanted);
}

void SoundRecorder::Record(SoundEvent event, std::string_view objectName,
                           std::string_view clipName) {
    event.object = impl_->names.Intern(objectName);
    event.clip = clipName.empty() ? std::string_view{} : impl_->names.Intern(clipName);
    if (World* world = World::CurrentOrNull()) {
        event.frame = world->FrameCount();
        event.gameTime = world->GameTime();
        event.realTime = world->RealTime();
    }
    // Read before the push, so the number equals what NextNumber returned just before, and a Since
    // mark taken then includes this event.
    event.number = impl_->events.Pushed();
    if (event.kind != SoundEvent::Kind::Stop) ++counts_[event.clip];
    impl_->events.Push(event);
}

std::vector<SoundEvent> SoundRecorder::Events(const SoundQuery& query) const {
    std::vector<SoundEvent> found;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i)
        if (Matches(impl_->events[i], query)) found.push_back(impl_->events[i]);
    return found;
}

std::size_t SoundRecorder::Count(const SoundQuery& query) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < impl_->events.Size(); ++i)
        if (Matches(impl_->events[i], query)) ++count;
    return count;
}

std::optional<SoundEvent> SoundRecorder::Last(const SoundQuery& query) const {
    // Searches from the back for the latest match; testing before the decrement keeps the unsigned
    // index from wrapping when there are no events.
    for (std::size_t i = impl_->events.Size(); i-- > 0;)
        if (Matches(impl_->events[i], query)) return impl_->events[i];
    return std::nullopt;
}

std::uint64_t SoundRecorder::PlayCount(std::string_view clip) const {
    std::uint64_t total = 0;
    for (const auto& [path, count] : counts_)
        if (ClipMatches(path, clip)) total += count;
    return total;
}

std::uint64_t SoundRecorder::PlaysSince(const PlayCounts& before, std::string_view clip) const {
    std::uint64_t earlier = 0;
    for (const auto& [path, count] : before)
        if (ClipMatches(path, clip)) earlier += count;
    const std::uint64_t now = PlayCount(clip);
    // If Clear ran after the counts were taken, the total may be the smaller one; this gives 0
    // instead of a huge unsigned difference.
    return now > earlier ? now - earlier : 0;
}

std::uint64_t SoundRecorder::NextNumber() const {
    return impl_->events.Pushed();
}

// The interned names stay, so events already handed out keep valid views.
void SoundRecorder::Clear() {
    impl_->events.Clear();
    counts_.clear();
}

}  // namespace platform
