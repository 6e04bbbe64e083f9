#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

// The rules the whole game must keep on every frame of every scene, checked by the campaign:
//
//   health    the knight's health and energy and the castle's health within [0, max]
//   coins     the profile's coins within [0, 500000]
//   counter   every coin counter on screen shows the profile's coins
//   wave      no wave lasts longer than 180 s of game time
//   pool      the pool never hands out an object that is still in use
//   objects   no object or component is created after the scene's first frame
//   alloc     a level allocates nothing per frame once its first second has passed
//   save      every save is written, and the file read back equals the profile in memory
//
// Call SceneLoaded when a new scene has run its first frame, then BeforeFrame and AfterFrame
// around every frame. AfterFrame names the first rule broken, or returns an empty string.
class CampaignInvariants {
public:
    // Heap allocations made so far by the process; the binary that runs the campaign counts
    // them (a replaced operator new). Without it the "alloc" rule is not checked.
    using AllocationCount = long (*)();
    static constexpr float kMaxWaveSeconds = 180;
    static constexpr float kSteadyAfterSeconds = 1;

    struct Broken {
        std::string rule;    // "health", "coins", ... as listed above
        std::string detail;  // what was seen
        bool ok() const { return rule.empty(); }
    };

    explicit CampaignInvariants(AllocationCount allocations = nullptr);
    ~CampaignInvariants();
    CampaignInvariants(const CampaignInvariants&) = delete;
    CampaignInvariants& operator=(const CampaignInvariants&) = delete;

    void SceneLoaded(eng::Scene& scene);
    void BeforeFrame();
    Broken AfterFrame();

    // A rule not checked again until the next scene (a known fault the campaign was told to
    // go past), by name.
    void Skip(const std::string& rule);
    bool skipped(const std::string& rule) const;

private:
    Broken Fail(const char* rule, std::string detail) const;
    Broken CheckHealth() const;
    Broken CheckCounters() const;
    Broken CheckWave();
    Broken CheckPools();
    Broken CheckObjects() const;
    Broken CheckSave();

    // A pool's count of hand-outs that took an object still in use, as last seen.
    struct PoolState {
        const std::string* tag = nullptr;
        const void* queue = nullptr;
        int handedOutInUse = 0;
    };

    AllocationCount allocations_;
    long allocationsBefore_ = 0;
    eng::Scene* scene_ = nullptr;
    bool level_ = false;
    double sceneStart_ = 0;
    std::uint64_t objectsMade_ = 0, componentsMade_ = 0;
    std::vector<eng::Text*> counters_;
    std::vector<PoolState> pools_;
    int wave_ = -1;
    double waveSince_ = 0;
    bool waveDone_ = false;
    std::vector<std::string> skipped_;
    std::uint64_t savesFailed_ = 0;
};

// Tells the campaign each time a save was put in place (the rename that commits it).
namespace CampaignSaves {
void Watch();
void Unwatch();
// Saves committed since the last call.
int Take();
}  // namespace CampaignSaves
