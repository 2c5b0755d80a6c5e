#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace platform::coretest {

using CallLog = std::vector<std::string>;

// A component that appends "Label:Callback" to a shared log for every lifecycle call, so tests
// can read the order of calls. Label defaults to the object's name; On() adds an action that
// runs right after a callback is logged (to destroy, create or look things up from inside it).
class Recorder : public Component {
public:
    CallLog* log = nullptr;
    std::string label;

    void On(std::string callback, std::function<void()> action) {
        actions_.emplace_back(std::move(callback), std::move(action));
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* callback) {
        if (log) log->push_back((label.empty() ? gameObject().Name() : label) + ":" + callback);
        for (auto& [name, action] : actions_)
            if (name == callback) action();
    }
    std::vector<std::pair<std::string, std::function<void()>>> actions_;
};

// Adds a Recorder writing to log; the label tells apart several recorders on one object.
inline Recorder* AddRecorder(GameObject* object, CallLog& log, std::string label = {}) {
    return object->AddComponent<Recorder>([&log, &label](Recorder& r) {
        r.log = &log;
        r.label = std::move(label);
    });
}

// Only the entries whose callback is one of those named, to check one kind of call at a time.
inline CallLog Only(const CallLog& log, std::initializer_list<std::string_view> callbacks) {
    CallLog out;
    for (const std::string& entry : log) {
        std::string_view callback = std::string_view(entry).substr(entry.find(':') + 1);
        for (std::string_view wanted : callbacks)
            if (callback == wanted) out.push_back(entry);
    }
    return out;
}

using testsupport::kFrame;

}  // namespace platform::coretest
