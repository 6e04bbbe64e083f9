#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

enum class ConditionMode { Equals, NotEqual, Greater, Less, TriggerSet };

struct AnimatorCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::Equals;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0;                         // seconds of blending
    bool hasExitTime = false;
    // Normalized time of the source at which the transition may start. Below 1 it recurs at that
    // fraction of every loop; from 1 up it is passed once.
    float exitTime = 1;
    // Whether an "Any State" transition may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into clips(), or -1 for a state without tracks
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<int> transitions;  // indices into transitions(), in priority order
};

// What an animator drives: a descendant by path ("" is the animator's own object, "Body/Arm" a
// grandchild) and one of its properties. Shared by every clip of the controller.
struct AnimatorBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
};

// A state machine as data, loaded from a JSON file in content/ (format in
// content/animation/README.md). Immutable once loaded and shared by every animator using it.
class AnimatorController {
public:
    struct LoadResult {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;  // "<file>: <field>: <problem>" when controller is null
    };

    // Reads a controller file; a relative path is taken from the content directory.
    static LoadResult Load(std::string_view path);
    // Parses controller text; `source` names it in errors, `baseDir` resolves clip files.
    static LoadResult Parse(std::string_view text, std::string_view source, std::string_view baseDir = {});
    // Load through a cache of every controller loaded so far; a failure is logged once and
    // gives nullptr.
    static std::shared_ptr<const AnimatorController> Get(std::string_view path);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<AnimatorBinding>& bindings() const { return bindings_; }
    const std::vector<std::string>& spritePaths() const { return spritePaths_; }
    int defaultState() const { return defaultState_; }

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    friend class ControllerReader;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorBinding> bindings_;
    std::vector<std::string> spritePaths_;
    int defaultState_ = 0;
};

}  // namespace eng
