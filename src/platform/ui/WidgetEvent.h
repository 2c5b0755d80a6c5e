#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

// A widget's notification (a click, a new slider value) with two listener lists: those the
// scene layout sets up and those game code adds. Layout listeners run first. Clearing removes
// only code-added listeners. A listener added or removed while the event is being raised takes
// effect for the next raise.
//
// A code-added listener lasts as long as the Subscription AddListener returns, which its adder
// owns: a screen that goes away takes its listeners with it, so a later click can never reach
// it. (Layout listeners belong to the scene layout and live as long as the widget.)
//
// Copying a widget copies its layout listeners (a listener that captures Refs is redirected to
// the copy's objects, like any copied field) but not the code-added ones, which belong to
// whoever added them to the original.
template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() : core_(std::make_shared<Core>()) {}
    WidgetEvent(const WidgetEvent& other) : WidgetEvent() {
        for (const auto& entry : other.core_->layout)
            if (!entry->removed) AddLayoutListener(entry->fn);
    }
    WidgetEvent& operator=(const WidgetEvent&) = delete;

    void AddLayoutListener(Listener listener) {
        auto entry = std::make_unique<Entry>();
        entry->fn = std::move(listener);
        core_->layout.push_back(std::move(entry));
    }
    // The listener is called until the subscription is destroyed or reset, or the code-added
    // listeners are cleared.
    [[nodiscard]] Subscription AddListener(Listener listener) {
        auto entry = std::make_unique<Entry>();
        entry->id = ++core_->nextId;
        entry->fn = std::move(listener);
        const std::uint64_t id = entry->id;
        core_->code.push_back(std::move(entry));
        return Subscription(core_, id);
    }
    // Removes every code-added listener; layout listeners stay.
    void RemoveAllListeners() {
        for (auto& entry : core_->code) core_->Mark(*entry, false);
        core_->SweepIfIdle();
    }

    std::size_t LayoutListenerCount() const { return Count(core_->layout); }
    std::size_t ListenerCount() const { return Count(core_->code); }

    void Invoke(Args... args) {
        // Entries are only marked while a raise is under way and swept once none is, so a
        // listener may clear the lists without destroying itself mid-call; the core is held so
        // that a listener may even drop the widget.
        std::shared_ptr<Core> core = core_;
        const std::uint64_t raise = ++core->raiseCount;
        ++core->raising;
        const std::size_t layoutCount = core->layout.size();
        const std::size_t codeCount = core->code.size();
        for (std::size_t i = 0; i < layoutCount; ++i)
            if (Callable(*core->layout[i], raise)) core->layout[i]->fn(args...);
        for (std::size_t i = 0; i < codeCount; ++i)
            if (Callable(*core->code[i], raise)) core->code[i]->fn(args...);
        --core->raising;
        core->SweepIfIdle();
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Listener fn;
        bool removed = false;
        std::uint64_t removedDuring = 0;  // the last raise begun when it was removed
        bool ownerGone = false;           // its subscription no longer exists
    };
    using List = std::vector<std::unique_ptr<Entry>>;

    struct Core final : detail::EventCoreBase {
        List layout;
        List code;
        std::uint64_t nextId = 0;
        std::uint64_t raiseCount = 0;
        int raising = 0;

        void Mark(Entry& entry, bool ownerGone) {
            if (!entry.removed) {
                entry.removed = true;
                entry.removedDuring = raiseCount;
            }
            if (ownerGone) entry.ownerGone = true;
        }
        void Remove(std::uint64_t id, bool ownerGone) override {
            for (auto& entry : code)
                if (entry->id == id) Mark(*entry, ownerGone);
            SweepIfIdle();
        }
        void SweepIfIdle() {
            if (raising != 0) return;
            auto gone = [](const std::unique_ptr<Entry>& e) { return e->removed; };
            std::erase_if(layout, gone);
            std::erase_if(code, gone);
        }
    };

    // A listener removed during a raise is still called by that raise and by no later one;
    // one whose subscription was destroyed is never called again.
    static bool Callable(const Entry& entry, std::uint64_t raise) {
        return !entry.ownerGone && (!entry.removed || entry.removedDuring >= raise);
    }
    static std::size_t Count(const List& list) {
        std::size_t n = 0;
        for (const auto& entry : list)
            if (!entry->removed) ++n;
        return n;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace platform
