#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace platform {

// A handle to a started sequence: tells whether it still runs, and can be awaited by another
// sequence (which then resumes once this one has ended). It carries the serial of the world
// that started it, so a handle from an ended world never reads as running in the next one.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(std::uint32_t salt, std::uint32_t index, std::uint32_t generation)
        : salt_(salt), index_(index), generation_(generation) {}

    bool Running() const;
    std::uint32_t Salt() const { return salt_; }
    std::uint32_t Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

    bool await_ready() const { return !Running(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) const {
        waiting.promise().wait.WaitForSequence(*this);
    }
    void await_resume() const {}

private:
    std::uint32_t salt_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// What a suspended sequence is waiting for; read by the world's sequence runner each frame.
struct SequenceWait {
    enum class Kind : std::uint8_t { Frame, GameSeconds, RealSeconds, Sequence };
    Kind kind = Kind::Frame;
    std::uint64_t sinceFrame = 0;
    double since = 0;
    double seconds = 0;
    SequenceHandle other;

    void WaitForFrame();
    void WaitForGameSeconds(double duration);
    void WaitForRealSeconds(double duration);
    void WaitForSequence(SequenceHandle sequence);
};

// A timed sequence: a coroutine owned by a component and driven by the world. Written as a
// member function returning Sequence and started with Component::StartSequence. Parameters are
// taken by value: a reference dangles once the caller has moved on.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Frames come from a pool so that starting sequences in steady play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to whoever runs it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// The waits a sequence can make: `co_await Wait::Seconds(0.3f)`.
namespace Wait {

struct Frame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().wait.WaitForFrame(); }
    void await_resume() const {}
};

// N seconds of game time: stands still while the time scale is 0. N <= 0 resumes next frame.
struct Seconds {
    double seconds;
    explicit Seconds(double duration) : seconds(duration) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().wait.WaitForGameSeconds(seconds); }
    void await_resume() const {}
};

// N seconds of real time: goes on while the game is frozen.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double duration) : seconds(duration) {}
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().wait.WaitForRealSeconds(seconds); }
    void await_resume() const {}
};

}  // namespace Wait

}  // namespace platform
