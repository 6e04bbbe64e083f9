/*
 * Plays the states of a controller on a tree of objects, writing positions, sprites, switches and
 * the like. Bind turns the paths in the controller into targets and records their starting values.
 * Advance then moves the state times, may start one transition, and calls Sample, which reads the
 * clips into per-binding slots, blends source and destination, and passes the results to Apply,
 * which writes only changes. The vectors for bindings, samples and key flags share the
 * controller's binding index, and the parameter values share its parameter index, so a new
 * controller has to go through SetController to rebuild them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

Animator::SpriteSetter& SpriteSetterSlot() {
    static Animator::SpriteSetter setter;
    return setter;
}

// Animators run after every game component's Update of the frame.
constexpr int kAnimatorOrder = 1 << 24;

// Walks down one child name per part. An empty path gives the root itself, empty parts are skipped
// ("Body//Hand" finds the same as "Body/Hand"), and a null child ends the walk with null.
GameObject* FindPath(GameObject& root, std::string_view path) {
    GameObject* o = &root;
    while (o && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) o = o->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

bool SameValue(AnimatedProperty p, const AnimationKey& a, const AnimationKey& b) {
    return IsContinuous(p) ? (a.v[0] == b.v[0] && a.v[1] == b.v[1]) : a.i == b.i;
}

}  // namespace

void Animator::SetSpriteSetter(SpriteSetter setter) { SpriteSetterSlot() = std::move(setter); }

Animator::Animator() { SetExecutionOrder(kAnimatorOrder); }

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
}

// The old targets and starting values belong to the old controller's binding indices, so they are
// dropped here, and the next Awake, OnEnable or Advance binds afresh. A null controller leaves no
// current state, and Advance then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_ = prepared_ = false;
    bindings_.clear();
    ResetState();
}

bool Animator::SetController(std::string_view path) {
    auto c = AnimatorController::Get(path);
    SetController(c);
    return c != nullptr;
}

// Bindings are left alone: the last applied values stay on record, so after a restart the next
// Sample writes only what differs from them.
void Animator::ResetState() {
    params_.clear();
    current_ = next_ = -1;
    currentTime_ = nextTime_ = transitionElapsed_ = transitionDuration_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) {
        Value v{};
        switch (p.type) {
            case AnimatorParameterType::Float:
                v.f = p.defaultFloat;
                break;
            case AnimatorParameterType::Int:
                v.i = p.defaultInt;
                break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                v.b = p.defaultBool;
                break;
        }
        // One value per parameter in the controller's order, since Param returns indices into that
        // list.
        params_.push_back(v);
    }
    current_ = controller_->defaultState();
}

void Animator::Prepare() {
    if (bound_ || prepared_) return;
    Bind(false);
    // Bind has just set this; clearing it makes the first Awake, OnEnable or Advance bind again,
    // while prepared_ keeps a second Prepare from repeating the work.
    bound_ = false;
    prepared_ = true;
}

// With the buffers already sized (a second bind), this allocates nothing unless it warns.
void Animator::Bind(bool warn) {
    // Set even when there is no controller or some paths fail, so a missing object is warned about
    // once per bind and not on each update.
    bound_ = true;
    prepared_ = false;
    bindings_.clear();
    if (!controller_) return;
    const auto& defs = controller_->bindings();
    bindings_.resize(defs.size());
    sampleA_.assign(defs.size(), {});
    sampleB_.assign(defs.size(), {});
    hasA_.assign(defs.size(), 0);
    hasB_.assign(defs.size(), 0);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        Binding& b = bindings_[i];
        b.target = FindPath(gameObject(), defs[i].path);
        if (!b.target) {
            if (warn)
                Log::Warning("Animator on \"" + gameObject().name() + "\": no object at path \"" +
                             defs[i].path + "\"");
            continue;
        }
        Transform& t = b.target->transform();
        switch (defs[i].property) {
            case AnimatedProperty::Position:
                b.initial.v[0] = t.localPosition().x;
                b.initial.v[1] = t.localPosition().y;
                break;
            case AnimatedProperty::Rotation:
                b.initial.v[0] = t.localRotation().EulerZ();
                break;
            case AnimatedProperty::Scale:
                b.initial.v[0] = t.localScale().x;
                b.initial.v[1] = t.localScale().y;
                break;
            case AnimatedProperty::Sprite:
                b.initial.i = -1;
                break;
            case AnimatedProperty::Active:
                b.initial.i = b.target->activeSelf() ? 1 : 0;
                break;
            case AnimatedProperty::ColliderEnabled:
                b.collider = b.target->GetComponent<Collider2D>();
                if (!b.collider) {
                    if (warn)
                        Log::Warning("Animator on \"" + gameObject().name() + "\": no collider at path \"" +
                                     defs[i].path + "\"");
                    // A null target takes the whole binding out of play: Sample skips it, so Apply
                    // can use the collider without a check.
                    b.target = nullptr;
                    continue;
                }
                b.initial.i = b.collider->enabled() ? 1 : 0;
                break;
        }
        b.applied = b.initial;
        // The other properties already hold their initial value, so writing it again can be
        // skipped. For a sprite the current picture is unknown, so its first key has to be
        // written.
        b.hasApplied = defs[i].property != AnimatedProperty::Sprite;
    }
}

void Animator::Awake() {
    if (!bound_) Bind();
}

void Animator::OnEnable() {
    if (!bound_) Bind();
    // The flag is false before the first disable, so parameters or a Play call made before the
    // first enable survive it.
    if (disabledSinceEnable_ && !keepStateOnDisable_) ResetState();
    disabledSinceEnable_ = false;
}

void Animator::OnDisable() { disabledSinceEnable_ = true; }

void Animator::Update() { Advance(Time::deltaTime()); }

// ---- parameters ---------------------------------------------------------------------------

int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    const char* problem = nullptr;
    if (i < 0)
        problem = "does not exist";
    else if (controller_->parameters()[std::size_t(i)].type != type)
        problem = "has another type";
    if (!problem) return i;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" " +
                     problem);
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Param has checked the type, so the union member written here is the one the getters and
    // Holds read.
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) params_[std::size_t(i)].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) params_[std::size_t(i)].i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) params_[std::size_t(i)].f = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[std::size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[std::size_t(i)].b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[std::size_t(i)].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? params_[std::size_t(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[std::size_t(i)].f : 0.0f;
}

// ---- state ------------------------------------------------------------------------------

float Animator::Normalized(int state, float time) const {
    // Dividing is allowed because the reader accepts only state lengths above 0. At 3 s into a 2 s
    // state this gives 1.5.
    return time / controller_->states()[std::size_t(state)].length;
}

// Folds running time into the clip. With a length of 2 s, looping turns 5 s into 1 s and -0.5 s
// into 1.5 s; without looping they become 2 s and 0 s. Negative times come from a negative speed
// or a negative Play position.
float Animator::ClipTime(int state, float time) const {
    const AnimatorState& s = controller_->states()[std::size_t(state)];
    if (s.loop) {
        const float t = std::fmod(time, s.length);
        return t < 0 ? t + s.length : t;
    }
    return std::clamp(time, 0.0f, s.length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !controller_ || current_ < 0) return info;
    const AnimatorState& s = controller_->states()[std::size_t(current_)];
    info.stateName = &s.name;
    info.normalizedTime = Normalized(current_, currentTime_);
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !controller_ || next_ < 0) return info;
    const AnimatorState& s = controller_->states()[std::size_t(next_)];
    info.stateName = &s.name;
    info.normalizedTime = Normalized(next_, nextTime_);
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    return info;
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && next_ >= 0; }

bool Animator::HasFinished(std::string_view stateName) const {
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(0);
    return info.IsName(stateName) && info.normalizedTime > 1 && !IsInTransition(0);
}

std::string_view Animator::currentStateName() const { return GetCurrentAnimatorStateInfo(0).name(); }

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return false;
    const int s = controller_->FindState(stateName);
    if (s < 0) return false;
    current_ = s;
    // Turns loops into seconds: 0.5 of a 2 s state is 1 s. Nothing is written to the objects until
    // the next Advance.
    currentTime_ = normalizedTime * controller_->states()[std::size_t(s)].length;
    next_ = -1;
    transitionElapsed_ = transitionDuration_ = 0;
    return true;
}

// Tells whether a transition may start for the step from prevNt to nt. An exit time has to be
// crossed in this very step and all conditions must hold at that moment; with no conditions the
// crossing is enough.
bool Animator::Holds(const AnimatorTransition& t, float prevNt, float nt) const {
    if (t.hasExitTime) {
        // For 0.25, a step from 1.2 to 1.3 takes the floors of 0.95 and 1.05, that is 0 and 1, so
        // the exit is crossed; 1.3 to 1.4 gives 1 and 1, so it is not.
        if (t.exitTime < 1) {
            // Recurs at the same fraction of every loop.
            if (std::floor(nt - t.exitTime) <= std::floor(prevNt - t.exitTime)) return false;
        } else if (!(prevNt < t.exitTime && nt >= t.exitTime)) {
            return false;
        }
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Value v = params_[std::size_t(c.parameter)];
        const AnimatorParameterType type = controller_->parameters()[std::size_t(c.parameter)].type;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::TriggerSet:
                ok = v.b;
                break;
            case ConditionMode::Equals:
                ok = type == AnimatorParameterType::Bool  ? v.b == c.boolValue
                     : type == AnimatorParameterType::Int ? v.i == c.intValue
                                                          : v.f == c.floatValue;
                break;
            case ConditionMode::NotEqual:
                ok = type == AnimatorParameterType::Bool  ? v.b != c.boolValue
                     : type == AnimatorParameterType::Int ? v.i != c.intValue
                                                          : v.f != c.floatValue;
                break;
            case ConditionMode::Greater:
                ok = type == AnimatorParameterType::Int ? v.i > c.intValue : v.f > c.floatValue;
                break;
            case ConditionMode::Less:
                ok = type == AnimatorParameterType::Int ? v.i < c.intValue : v.f < c.floatValue;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Uses up the triggers this transition tests; triggers it does not test stay set for others.
void Animator::Start(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::TriggerSet) params_[std::size_t(c.parameter)].b = false;
    // Without a duration next_ stays -1, so Advance samples the new state at time 0 in the same
    // update with no blend.
    if (t.duration <= 0) {
        current_ = t.to;
        currentTime_ = 0;
        next_ = -1;
        return;
    }
    next_ = t.to;
    nextTime_ = 0;
    transitionElapsed_ = 0;
    transitionDuration_ = t.duration;
}

void Animator::Advance(float dt) {
    if (!controller_ || current_ < 0) return;
    if (!bound_) Bind();
    // Scaling here makes the animator's speed stretch blends as well as clips; the state's own
    // speed below affects only its clip time.
    dt *= speed_;
    const auto& states = controller_->states();
    if (next_ >= 0) {
        currentTime_ += dt * states[std::size_t(current_)].speed;
        nextTime_ += dt * states[std::size_t(next_)].speed;
        transitionElapsed_ += dt;
        // The destination keeps the time it gained during the blend, so its clip does not jump
        // back. No transition is tested in this update, so the next can start one update later at
        // the earliest.
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            currentTime_ = nextTime_;
            next_ = -1;
        }
    } else {
        // A state not yet advanced counts as just before 0, so an exit time of 0 passes at once.
        const float prevNt = currentTime_ == 0 ? -1e-6f : Normalized(current_, currentTime_);
        currentTime_ += dt * states[std::size_t(current_)].speed;
        const float nt = Normalized(current_, currentTime_);
        const AnimatorTransition* fire = nullptr;
        for (int ti : controller_->anyStateTransitions()) {
            const AnimatorTransition& t = controller_->transitions()[std::size_t(ti)];
            // Without this, a condition that stays true would restart the same state on every
            // update it is tested.
            if (t.to == current_ && !t.canTransitionToSelf) continue;
            if (Holds(t, prevNt, nt)) {
                fire = &t;
                break;
            }
        }
        // The state's own list counts only when no Any State transition fired; in both lists the
        // first match wins.
        if (!fire)
            for (int ti : states[std::size_t(current_)].transitions) {
                const AnimatorTransition& t = controller_->transitions()[std::size_t(ti)];
                if (Holds(t, prevNt, nt)) {
                    fire = &t;
                    break;
                }
            }
        if (fire) Start(*fire);
    }
    Sample();
}

// ---- tracks -----------------------------------------------------------------------------

void Animator::SampleInto(int state, float time, std::vector<AnimationKey>& out,
                          std::vector<unsigned char>& has) const {
    // Only the flags are cleared; `out` keeps keys from earlier calls, so a slot may be read only
    // where its flag is 1.
    std::fill(has.begin(), has.end(), 0);
    const AnimatorState& s = controller_->states()[std::size_t(state)];
    if (s.clip < 0) return;
    const float t = ClipTime(state, time);
    for (const AnimationTrack& track : controller_->clips()[std::size_t(s.clip)].tracks) {
        out[std::size_t(track.binding)] = track.Sample(t);
        has[std::size_t(track.binding)] = 1;
    }
}

void Animator::Sample() {
    if (bindings_.empty()) return;
    SampleInto(current_, currentTime_, sampleA_, hasA_);
    const bool blending = next_ >= 0;
    float w = 0;
    if (blending) {
        SampleInto(next_, nextTime_, sampleB_, hasB_);
        w = transitionDuration_ > 0 ? std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f) : 1.0f;
    }
    const auto& defs = controller_->bindings();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        if (!b.target) continue;
        const AnimatedProperty prop = defs[i].property;
        const AnimationKey& a = hasA_[i] ? sampleA_[i] : b.initial;
        AnimationKey v = a;
        bool have = hasA_[i] != 0;
        if (blending) {
            const AnimationKey& nb = hasB_[i] ? sampleB_[i] : b.initial;
            if (IsContinuous(prop)) {
                // At weight 0.25, a source x of 0 and a destination x of 8 give 2. A side without
                // a key joins in with its bind-time value, so the object glides to or from its
                // rest place.
                v.v[0] = a.v[0] + (nb.v[0] - a.v[0]) * w;
                v.v[1] = a.v[1] + (nb.v[1] - a.v[1]) * w;
                have = have || hasB_[i];
            } else if (w >= 0.5f) {
                v = nb;
                // From halfway on only the destination's key counts: if it has none, a sprite
                // keyed by the source stays as it is.
                have = hasB_[i] != 0;
            }
        }
        // A sprite no state keys right now keeps whatever it shows.
        if (prop == AnimatedProperty::Sprite && !have) continue;
        Apply(i, v);
    }
}

void Animator::Apply(std::size_t index, const AnimationKey& value) {
    Binding& b = bindings_[index];
    const AnimatedProperty prop = controller_->bindings()[index].property;
    // Compares with the last value this animator wrote, not with what the object holds now, so a
    // change made by other code stays until the animated value itself changes.
    if (b.hasApplied && SameValue(prop, b.applied, value)) return;
    b.applied = value;
    b.hasApplied = true;
    Transform& t = b.target->transform();
    switch (prop) {
        case AnimatedProperty::Position: {
            const Vec3 p = t.localPosition();
            t.SetLocalPosition({value.v[0], value.v[1], p.z});
            break;
        }
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(Quat::Euler(0, 0, value.v[0]));
            break;
        case AnimatedProperty::Scale: {
            const Vec3 s = t.localScale();
            t.SetLocalScale({value.v[0], value.v[1], s.z});
            break;
        }
        case AnimatedProperty::Sprite:
            if (value.i >= 0 && SpriteSetterSlot())
                SpriteSetterSlot()(*b.target, controller_->spritePaths()[std::size_t(value.i)]);
            break;
        case AnimatedProperty::Active:
            b.target->SetActive(value.i != 0);
            break;
        case AnimatedProperty::ColliderEnabled:
            b.collider->SetEnabled(value.i != 0);
            break;
    }
}

}  // namespace eng
