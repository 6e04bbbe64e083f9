#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

class Collider2D;
class GameObject;

// What the current (or next) state of a layer looks like. Valid until the animator changes.
struct AnimatorStateInfo {
    const std::string* stateName = nullptr;
    // Time in the state divided by the clip length: the integer part counts finished loops, and
    // a non-looping clip that has ended but is still current keeps counting past 1.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    float speed = 1;

    bool IsName(std::string_view name) const { return stateName && *stateName == name; }
    std::string_view name() const { return stateName ? std::string_view(*stateName) : std::string_view(); }
};

// Plays an AnimatorController on its object. Runs after every other component's Update in the
// frame (its execution order is very late), on game time (paused with the time scale).
//
// One update: while a transition runs, both states advance and the blend weight grows with the
// elapsed seconds; when the duration has passed the destination becomes current. Otherwise the
// current state advances, then the first transition that holds starts: "Any State" transitions
// first, then the state's own, each in file order. No transition starts during another.
//
// During a transition the current state is still the source: GetCurrentAnimatorStateInfo and
// IsName report it (and its normalized time keeps growing); GetNextAnimatorStateInfo reports the
// destination; IsInTransition(0) is true. Once it completes the destination is current, with
// the normalized time it has reached meanwhile. A transition with duration 0 switches at once.
// Triggers stay set until a transition that tests them starts.
//
// Tracks: every property that some clip of the controller keys is driven every update; a state
// whose clip does not key it puts back the value the property had when the animator first bound
// (sprites excepted: they keep the last one set). During a blend, positions, rotations and scales
// are interpolated by the weight; sprites, visibility and collider switches follow the source
// until halfway, then the destination. Values are written only when they change.
//
// When its object is hidden and shown again (or the animator is disabled and enabled again), the
// animator restarts from the default state with the parameters' defaults, unless
// SetKeepStateOnDisable(true).
class Animator final : public Component {
public:
    // Applies a sprite path to an object; the render module installs it. Without one, sprite
    // tracks do nothing.
    using SpriteSetter = std::function<void(GameObject& target, const std::string& spritePath)>;
    static void SetSpriteSetter(SpriteSetter setter);

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Through AnimatorController::Get (cached; relative paths from content/). False, with the
    // error logged and the animator empty, if the file does not load.
    bool SetController(std::string_view path);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters by name. An unknown name or a wrong type is logged once and ignored (getters
    // give false / 0).
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Only layer 0 exists; other layers report nothing.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Shortcuts for layer 0.
    std::string_view currentStateName() const;
    bool IsName(std::string_view stateName) const { return GetCurrentAnimatorStateInfo(0).IsName(stateName); }
    float normalizedTime() const { return GetCurrentAnimatorStateInfo(0).normalizedTime; }
    // The state has played through once and nothing is blending away from it: layer 0's
    // current state bears this name, its normalized time is above 1, no transition runs.
    // Attacks, hurts and actions end on this; false for an empty animator.
    bool HasFinished(std::string_view stateName) const;

    // Jumps to a state at once (ending any transition); false if there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Binds now, even while hidden, so the first activation allocates nothing. The animator
    // still binds again when it first runs (reusing these buffers): builders may add children
    // or colliders after it, and the values to restore are taken then. No-op once bound.
    void Prepare();

    // One animation update of `dt` seconds; Update() calls it with the frame's game time.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    union Value {
        float f;
        int i;
        bool b;
    };
    struct Binding {
        GameObject* target = nullptr;
        Collider2D* collider = nullptr;
        AnimationKey initial{};  // value at bind time
        AnimationKey applied{};  // last value written
        bool hasApplied = false;
    };

    void ResetState();
    void Bind(bool warn = true);
    void Sample();
    void Apply(std::size_t index, const AnimationKey& value);
    bool Holds(const AnimatorTransition& t, float prevNt, float nt) const;
    void Start(const AnimatorTransition& t);
    int Param(std::string_view name, AnimatorParameterType type) const;
    float Normalized(int state, float time) const;
    float ClipTime(int state, float time) const;
    void SampleInto(int state, float time, std::vector<AnimationKey>& out,
                    std::vector<unsigned char>& has) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> params_;
    int current_ = -1;
    float currentTime_ = 0;  // seconds into the current state (scaled by its speed)
    int next_ = -1;          // transition destination, or -1
    float nextTime_ = 0;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    float speed_ = 1;
    bool keepStateOnDisable_ = false;
    bool disabledSinceEnable_ = false;
    bool bound_ = false;
    bool prepared_ = false;  // bound by Prepare(): bind again when it first runs
    std::vector<Binding> bindings_;
    std::vector<AnimationKey> sampleA_, sampleB_;
    std::vector<unsigned char> hasA_, hasB_;
    mutable std::vector<std::string> warned_;
};

}  // namespace eng
