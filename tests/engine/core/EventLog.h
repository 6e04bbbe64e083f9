/*
 * Collects what the engine calls on test components, as text lines and as counts. Recorder's hooks
 * append to the one list that Events returns, which keeps its lines from test to test until a
 * caller clears it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Components that write "<id>.<Hook>" lines to one shared list, so a test can compare the
// exact order of engine calls.
namespace test {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public eng::Component {
public:
    explicit Recorder(std::string id, int order = 0, bool logUpdates = true)
        : id_(std::move(id)), logUpdates_(logUpdates) {
        SetExecutionOrder(order);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++updates;
        // The count goes up even with logging off, so a test can check updates without these lines
        // filling the list it compares.
        if (logUpdates_) Log("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (logUpdates_) Log("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logUpdates_) Log("LateUpdate");
    }
    void OnDisable() override { Log("OnDisable"); }

    int updates = 0, fixedUpdates = 0, lateUpdates = 0;

private:
    void Log(const char* hook) { Events().push_back(id_ + "." + hook); }
    std::string id_;
    bool logUpdates_;
};

}  // namespace test
