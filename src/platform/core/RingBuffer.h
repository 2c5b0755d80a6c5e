#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The newest `capacity` entries of a history, oldest first. Storage is taken once, at the first
// push, so a warm history records without allocating; each entry has the running number it was
// pushed under, so callers can ask for "everything since number N".
template <class T>
class RingBuffer {
public:
    explicit RingBuffer(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    // Stores value as the newest entry (dropping the oldest when full); returns its number.
    std::uint64_t Push(const T& value) {
        if (slots_.empty()) slots_.resize(capacity_);
        slots_[static_cast<std::size_t>(pushed_ % capacity_)] = value;
        return pushed_++;
    }

    std::size_t Size() const {
        const std::uint64_t held = pushed_ - cleared_;
        return held < capacity_ ? static_cast<std::size_t>(held) : capacity_;
    }
    bool Empty() const { return Size() == 0; }
    std::size_t Capacity() const { return capacity_; }
    // Entries ever pushed; the next entry gets this number.
    std::uint64_t Pushed() const { return pushed_; }
    // The number of the oldest entry still held.
    std::uint64_t FirstNumber() const { return pushed_ - Size(); }

    // The i-th held entry, oldest first.
    const T& operator[](std::size_t i) const {
        return slots_[static_cast<std::size_t>((FirstNumber() + i) % capacity_)];
    }

    // Forgets every entry (numbering goes on).
    void Clear() {
        for (T& slot : slots_) slot = T{};
        cleared_ = pushed_;
    }

private:
    std::size_t capacity_;
    std::vector<T> slots_;
    std::uint64_t pushed_ = 0;
    std::uint64_t cleared_ = 0;
};

}  // namespace platform
