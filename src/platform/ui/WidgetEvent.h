#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A widget's notification (a click, a new slider value) with two listener lists: those the
// scene layout sets up and those game code adds. Layout listeners run first. Clearing removes
// only code-added listeners. A listener added or removed while the event is being raised takes
// effect for the next raise.
//
// Copying a widget copies its layout listeners (a listener that captures Refs is redirected to
// the copy's objects, like any copied field) but not the code-added ones, which belong to
// whoever added them to the original.
template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent& other) {
        for (const auto& entry : other.layout_)
            if (!entry->removed) layout_.push_back(std::make_unique<Entry>(Entry{entry->fn}));
    }
    WidgetEvent& operator=(const WidgetEvent&) = delete;

    void AddLayoutListener(Listener listener) {
        layout_.push_back(std::make_unique<Entry>(Entry{std::move(listener)}));
    }
    void AddListener(Listener listener) {
        code_.push_back(std::make_unique<Entry>(Entry{std::move(listener)}));
    }
    // Removes every code-added listener; layout listeners stay.
    void RemoveAllListeners() { RemoveAll(code_); }

    std::size_t LayoutListenerCount() const { return Count(layout_); }
    std::size_t ListenerCount() const { return Count(code_); }

    void Invoke(Args... args) {
        // Entries are only marked while a raise is under way and swept once none is, so a
        // listener may clear the lists without destroying itself mid-call.
        const std::uint64_t raise = ++raiseCount_;
        ++raising_;
        const std::size_t layoutCount = layout_.size();
        const std::size_t codeCount = code_.size();
        for (std::size_t i = 0; i < layoutCount; ++i)
            if (Callable(*layout_[i], raise)) layout_[i]->fn(args...);
        for (std::size_t i = 0; i < codeCount; ++i)
            if (Callable(*code_[i], raise)) code_[i]->fn(args...);
        if (--raising_ == 0) {
            Sweep(layout_);
            Sweep(code_);
        }
    }

private:
    struct Entry {
        Listener fn;
        bool removed = false;
        std::uint64_t removedDuring = 0;  // the last raise begun when it was removed
    };
    using List = std::vector<std::unique_ptr<Entry>>;

    // A listener removed during a raise is still called by that raise and by no later one.
    static bool Callable(const Entry& entry, std::uint64_t raise) {
        return !entry.removed || entry.removedDuring >= raise;
    }
    void RemoveAll(List& list) {
        if (raising_ == 0) {
            list.clear();
            return;
        }
        for (auto& entry : list) {
            if (entry->removed) continue;
            entry->removed = true;
            entry->removedDuring = raiseCount_;
        }
    }
    static void Sweep(List& list) {
        std::erase_if(list, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
    static std::size_t Count(const List& list) {
        std::size_t n = 0;
        for (const auto& entry : list)
            if (!entry->removed) ++n;
        return n;
    }

    List layout_;
    List code_;
    std::uint64_t raiseCount_ = 0;
    int raising_ = 0;
};

}  // namespace platform
