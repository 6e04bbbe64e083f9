/*
 * Turns animator JSON into a checked AnimatorController and shares the result through a cache. Get
 * looks a path up and on a miss calls Load, which reads the text and passes it to Parse; Parse has
 * ControllerReader fill a new controller section by section. Small helpers check the JSON values
 * and throw a FieldError holding the path of the offending field, which Parse turns into one error
 * string. Names met in the JSON are replaced by indices into the controller's vectors, and a load
 * stops at its first problem.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Not derived from std::exception, so the json::exception handlers let it pass and it reaches
// Parse, which joins the parts as file, field and message.
struct FieldError {
    std::string file;  // empty: the file being read
    // Dotted path such as states[1].clip.length; empty when a whole file is at fault, as with a
    // syntax error in a clip file.
    std::string field;
    std::string message;
};

// Leaves file empty because the checks don't know which file they are reading; ReadState fills it
// in for clip files. Since this never returns, callers can use a value right after its check.
[[noreturn]] void Fail(const std::string& field, std::string message) {
    throw FieldError{{}, field, std::move(message)};
}

// An empty base stands for the top level of a file: "" and "length" give length without a leading
// dot, while "states[0]" and "clip" give states[0].clip.
std::string Join(const std::string& base, std::string_view key) {
    return base.empty() ? std::string(key) : base + "." + std::string(key);
}
std::string At(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

// A null value counts as absent, so "clip": null reads the same as no clip at all. The pointer
// leads into obj and is good only while that tree lives.
const json* Opt(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}
const json& Req(const json& obj, const char* key, const std::string& where) {
    const json* v = Opt(obj, key);
    if (!v) Fail(Join(where, key), "is missing");
    return *v;
}
void NeedObject(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where.empty() ? "(top level)" : where, "must be an object");
}
const json& NeedArray(const json& v, const std::string& where) {
    if (!v.is_array()) Fail(where, "must be an array");
    return v;
}
// Whole numbers pass too. The finite test has to follow the narrowing: 1e300 fits a double but
// becomes infinite as a float, and is refused here.
float Num(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "must be a number");
    const float f = v.get<float>();
    if (!std::isfinite(f)) Fail(where, "must be a finite number");
    return f;
}
// Goes by how the number is written: 3 passes, but 3.0 fails because the parser holds it as a
// floating-point value.
int Int(const json& v, const std::string& where) {
    if (!v.is_number_integer()) Fail(where, "must be a whole number");
    return v.get<int>();
}
bool Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "must be true or false");
    return v.get<bool>();
}
std::string Str(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "must be a string");
    return v.get<std::string>();
}
// Turns a misspelt optional key into an error; otherwise "durration" would be skipped and the
// default used without a word. A new field must be added to the caller's list as well as read.
void NoUnknownKeys(const json& obj, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) Fail(Join(where, it.key()), "is not a known field");
    }
}

// ok separates a file that can't be opened from an empty one. An empty file gives ok with empty
// text, which json::parse then rejects.
std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "anim/hero.json" gives "anim"; a bare "hero.json" gives an empty string, which ReadState takes
// as no prefix.
std::string DirOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Used for the controller's own path only. Clip files named inside a controller are found from the
// controller's folder, in ReadState.
std::string ResolveContent(std::string_view path) {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return ContentDir::File(path);
}

}  // namespace

// Builds a controller from its JSON, naming the field of the first problem it meets.
class ControllerReader {
public:
    // Fills the caller's controller in place. After a throw it is left half filled, so the caller
    // must discard it, as Parse does.
    ControllerReader(AnimatorController& c, std::string baseDir) : c_(c), baseDir_(std::move(baseDir)) {}

    // The order of the sections matters: defaultState and transitions look up states, and
    // conditions look up parameters, so those lists must be complete first. The order of the keys
    // in the JSON doesn't matter.
    void Read(const json& root) {
        NeedObject(root, "");
        NoUnknownKeys(root, {"parameters", "states", "transitions", "defaultState"}, "");
        if (const json* ps = Opt(root, "parameters")) {
            NeedArray(*ps, "parameters");
            for (std::size_t i = 0; i < ps->size(); ++i) ReadParameter((*ps)[i], At("parameters", i));
        }
        const json& ss = NeedArray(Req(root, "states", ""), "states");
        if (ss.empty()) Fail("states", "must hold at least one state");
        for (std::size_t i = 0; i < ss.size(); ++i) ReadState(ss[i], At("states", i));
        // Without this key defaultState_ keeps the value the new controller was made with. With
        // states idle and run, "run" gives index 1.
        if (const json* d = Opt(root, "defaultState")) {
            c_.defaultState_ = c_.FindState(Str(*d, "defaultState"));
            if (c_.defaultState_ < 0) Fail("defaultState", "names no state");
        }
        if (const json* ts = Opt(root, "transitions")) {
            NeedArray(*ts, "transitions");
            for (std::size_t i = 0; i < ts->size(); ++i) ReadTransition((*ts)[i], At("transitions", i));
        }
    }

private:
    void ReadParameter(const json& p, const std::string& where) {
        NeedObject(p, where);
        NoUnknownKeys(p, {"name", "type", "default"}, where);
        AnimatorParameter out;
        out.name = Str(Req(p, "name", where), Join(where, "name"));
        if (out.name.empty()) Fail(Join(where, "name"), "must not be empty");
        // Lookups by name return the first match, so a second parameter of the same name could
        // never be reached.
        if (c_.FindParameter(out.name) >= 0)
            Fail(Join(where, "name"), "repeats parameter \"" + out.name + "\"");
        const std::string type = Str(Req(p, "type", where), Join(where, "type"));
        // When absent, the AnimatorParameter's own initial value stands. The value must match the
        // declared type: "default": 1 fails for a bool.
        const json* def = Opt(p, "default");
        const std::string dw = Join(where, "default");
        if (type == "bool") {
            out.type = AnimatorParameterType::Bool;
            if (def) out.defaultBool = Bool(*def, dw);
        } else if (type == "int") {
            out.type = AnimatorParameterType::Int;
            if (def) out.defaultInt = Int(*def, dw);
        } else if (type == "float") {
            out.type = AnimatorParameterType::Float;
            if (def) out.defaultFloat = Num(*def, dw);
        } else if (type == "trigger") {
            out.type = AnimatorParameterType::Trigger;
            if (def) Fail(dw, "a trigger has no default");
        } else {
            Fail(Join(where, "type"), "must be bool, int, float or trigger, not \"" + type + "\"");
        }
        c_.parameters_.push_back(std::move(out));
    }

    void ReadState(const json& s, const std::string& where) {
        NeedObject(s, where);
        NoUnknownKeys(s, {"name", "clip", "length", "loop", "speed"}, where);
        AnimatorState out;
        out.name = Str(Req(s, "name", where), Join(where, "name"));
        if (out.name.empty()) Fail(Join(where, "name"), "must not be empty");
        // ReadTransition takes this name in "from" to mean every state, so a state bearing it
        // could never be named as a source.
        if (out.name == "Any State") Fail(Join(where, "name"), "\"Any State\" is reserved");
        if (c_.FindState(out.name) >= 0) Fail(Join(where, "name"), "repeats state \"" + out.name + "\"");
        // A clip is either a string naming a file or an object written inline. A state without one
        // must give its own length and may give its own loop.
        if (const json* clip = Opt(s, "clip")) {
            const std::string cw = Join(where, "clip");
            if (clip->is_string()) {
                const std::string rel = clip->get<std::string>();
                if (rel.empty()) Fail(cw, "must name a clip file");
                // Relative to the controller's folder: with baseDir_ "anim", "run.json" becomes
                // "anim/run.json". When baseDir_ is empty the path is used as written, so it
                // depends on the working directory.
                const std::string file =
                    rel.front() == '/' ? rel : (baseDir_.empty() ? rel : baseDir_ + "/" + rel);
                bool ok = false;
                const std::string text = ReadFile(file, ok);
                if (!ok) Fail(cw, "clip file \"" + file + "\" cannot be read");
                json cj;
                try {
                    cj = json::parse(text);
                } catch (const json::exception& e) {  // syntax, a number past a double, bad UTF-8
                    throw FieldError{file, "", std::string("not valid JSON: ") + e.what()};
                }
                try {
                    // The empty where restarts field paths at the clip file's top level, so an
                    // error reads tracks[0].keys and not a path through the state. Two states
                    // naming the same file each read it and get a clip of their own.
                    out.clip = ReadClip(cj, "", rel);
                } catch (FieldError& e) {
                    // Caught by reference, so the file name set here travels on with the rethrown
                    // error. Without it Parse would blame the controller file.
                    if (e.file.empty()) e.file = file;
                    throw;
                }
            } else {
                // An inline clip extends the state's field path, as in states[0].clip.length, and
                // takes the state's name.
                out.clip = ReadClip(*clip, cw, out.name);
            }
            // Copied so that length and loop can be read from the state whether or not it has a
            // clip.
            out.length = c_.clips_[std::size_t(out.clip)].length;
            out.loop = c_.clips_[std::size_t(out.clip)].loop;
        } else if (const json* len = Opt(s, "length")) {
            out.length = Num(*len, Join(where, "length"));
            if (!(out.length > 0)) Fail(Join(where, "length"), "must be above 0");
        } else {
            Fail(Join(where, "clip"), "is missing (give a clip, or a length for a state without tracks)");
        }
        // The chain above ignores length once a clip is found, so giving both is caught here. A
        // fault inside the clip is reported before this one.
        if (Opt(s, "clip") && Opt(s, "length"))
            Fail(Join(where, "length"), "comes from the clip; give one or the other");
        if (const json* l = Opt(s, "loop")) {
            if (Opt(s, "clip")) Fail(Join(where, "loop"), "comes from the clip");
            out.loop = Bool(*l, Join(where, "loop"));
        }
        // Any finite number is accepted, zero and negative included.
        if (const json* sp = Opt(s, "speed")) out.speed = Num(*sp, Join(where, "speed"));
        c_.states_.push_back(std::move(out));
    }

    // Appends the clip and returns its index in clips_. The tracks add their bindings and sprite
    // paths to the controller while they are being read, before the clip itself is stored.
    int ReadClip(const json& j, const std::string& where, const std::string& name) {
        NeedObject(j, where);
        NoUnknownKeys(j, {"length", "loop", "tracks"}, where);
        AnimationClip clip;
        clip.name = name;
        clip.length = Num(Req(j, "length", where), Join(where, "length"));
        // Normalized time is the time divided by this length, so zero must not get through.
        if (!(clip.length > 0)) Fail(Join(where, "length"), "must be above 0");
        if (const json* l = Opt(j, "loop")) clip.loop = Bool(*l, Join(where, "loop"));
        if (const json* ts = Opt(j, "tracks")) {
            const std::string tw = Join(where, "tracks");
            NeedArray(*ts, tw);
            for (std::size_t i = 0; i < ts->size(); ++i)
                clip.tracks.push_back(ReadTrack((*ts)[i], At(tw, i), clip.length));
        }
        c_.clips_.push_back(std::move(clip));
        return int(c_.clips_.size() - 1);
    }

    // length is the clip's, already checked, and bounds the key times.
    AnimationTrack ReadTrack(const json& t, const std::string& where, float length) {
        NeedObject(t, where);
        NoUnknownKeys(t, {"path", "property", "interpolation", "keys"}, where);
        AnimationTrack out;
        std::string path;
        if (const json* p = Opt(t, "path")) path = Str(*p, Join(where, "path"));
        const std::string prop = Str(Req(t, "property", where), Join(where, "property"));
        static const std::map<std::string, AnimatedProperty> kProps = {
            {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
            {"scale", AnimatedProperty::Scale},       {"sprite", AnimatedProperty::Sprite},
            {"active", AnimatedProperty::Active},     {"colliderEnabled", AnimatedProperty::ColliderEnabled}};
        auto it = kProps.find(prop);
        if (it == kProps.end())
            Fail(
                Join(where, "property"),
                "must be position, rotation, scale, sprite, active or colliderEnabled, not \"" + prop + "\"");
        out.property = it->second;
        if (const json* in = Opt(t, "interpolation")) {
            const std::string mode = Str(*in, Join(where, "interpolation"));
            if (mode == "step")
                out.linear = false;
            else if (mode == "linear")
                out.linear = true;
            else
                Fail(Join(where, "interpolation"), "must be step or linear");
            // Only an explicit "linear" is refused. With interpolation left out, a sprite, active
            // or colliderEnabled track keeps linear at its default of true, so code that samples
            // must go by the property too.
            if (out.linear && !IsContinuous(out.property))
                Fail(Join(where, "interpolation"), "only position, rotation and scale can be linear");
        }
        out.binding = BindingOf(path, out.property);
        const std::string kw = Join(where, "keys");
        const json& keys = NeedArray(Req(t, "keys", where), kw);
        if (keys.empty()) Fail(kw, "must hold at least one key");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string w = At(kw, i);
            const json& k = keys[i];
            NeedObject(k, w);
            NoUnknownKeys(k, {"t", "value"}, w);
            AnimationKey key;
            key.time = Num(Req(k, "t", w), Join(w, "t"));
            // Both ends are allowed: in a clip of length 0.5, keys at 0 and 0.5 pass and one at
            // 0.6 fails.
            if (key.time < 0 || key.time > length)
                Fail(Join(w, "t"), "must lie within the clip (0 to its length)");
            // Strictly rising times keep the keys sorted and leave no two at one instant: 0, 0.2,
            // 0.2 fails at the third key.
            if (!out.keys.empty() && key.time <= out.keys.back().time)
                Fail(Join(w, "t"), "must come after the previous key's time");
            const json& v = Req(k, "value", w);
            const std::string vw = Join(w, "value");
            switch (out.property) {
                case AnimatedProperty::Position:
                case AnimatedProperty::Scale:
                    if (!v.is_array() || v.size() != 2) Fail(vw, "must be [x, y]");
                    key.v[0] = Num(v[0], vw + "[0]");
                    key.v[1] = Num(v[1], vw + "[1]");
                    break;
                case AnimatedProperty::Rotation:
                    key.v[0] = Num(v, vw);
                    break;
                case AnimatedProperty::Sprite:
                    // The key holds an index into spritePaths_, not the string, so sampling a
                    // sprite track copies no text.
                    key.i = SpriteIndex(Str(v, vw));
                    break;
                case AnimatedProperty::Active:
                case AnimatedProperty::ColliderEnabled:
                    key.i = Bool(v, vw) ? 1 : 0;
                    break;
            }
            out.keys.push_back(key);
        }
        return out;
    }

    // Checks the whole transition before storing it, then files its index under its source.
    void ReadTransition(const json& t, const std::string& where) {
        NeedObject(t, where);
        NoUnknownKeys(
            t, {"from", "to", "conditions", "duration", "hasExitTime", "exitTime", "canTransitionToSelf"},
            where);
        AnimatorTransition out;
        const std::string from = Str(Req(t, "from", where), Join(where, "from"));
        if (from == "Any State") {
            out.from = AnimatorTransition::kAnyState;
        } else {
            out.from = c_.FindState(from);
            if (out.from < 0) Fail(Join(where, "from"), "names no state (\"" + from + "\")");
        }
        const std::string to = Str(Req(t, "to", where), Join(where, "to"));
        out.to = c_.FindState(to);
        if (out.to < 0) Fail(Join(where, "to"), "names no state (\"" + to + "\")");
        if (const json* d = Opt(t, "duration")) {
            out.duration = Num(*d, Join(where, "duration"));
            if (out.duration < 0) Fail(Join(where, "duration"), "must not be negative");
        }
        if (const json* h = Opt(t, "hasExitTime")) out.hasExitTime = Bool(*h, Join(where, "hasExitTime"));
        if (const json* e = Opt(t, "exitTime")) {
            out.exitTime = Num(*e, Join(where, "exitTime"));
            if (out.exitTime < 0) Fail(Join(where, "exitTime"), "must not be negative");
            // An exitTime alone switches the exit test on. An explicit "hasExitTime": false is
            // kept, and the exitTime is then stored but left switched off.
            if (!Opt(t, "hasExitTime")) out.hasExitTime = true;
        }
        if (const json* s = Opt(t, "canTransitionToSelf"))
            out.canTransitionToSelf = Bool(*s, Join(where, "canTransitionToSelf"));
        if (const json* cs = Opt(t, "conditions")) {
            const std::string cw = Join(where, "conditions");
            NeedArray(*cs, cw);
            for (std::size_t i = 0; i < cs->size(); ++i)
                out.conditions.push_back(ReadCondition((*cs)[i], At(cw, i)));
        }
        // Runs after both the conditions and the exit time have been read, since either one is
        // enough to let the transition start.
        if (out.conditions.empty() && !out.hasExitTime)
            Fail(Join(where, "conditions"),
                 "are needed when there is no exit time (the transition could never start)");
        c_.transitions_.push_back(std::move(out));
        // Indices are appended in file order, and the Animator tries transitions in that order, so
        // reordering them in the JSON changes which one wins. out has been moved from by now,
        // hence the reads through back().
        const int index = int(c_.transitions_.size() - 1);
        if (c_.transitions_.back().from == AnimatorTransition::kAnyState)
            c_.anyState_.push_back(index);
        else
            c_.states_[std::size_t(c_.transitions_.back().from)].transitions.push_back(index);
    }

    // The parameter's type decides which operators and values are allowed. For a bool, {"param":
    // "run"} alone means run equals true, and adding "op": "notEqual" makes it mean run is false.
    AnimatorCondition ReadCondition(const json& c, const std::string& where) {
        NeedObject(c, where);
        NoUnknownKeys(c, {"param", "op", "value"}, where);
        AnimatorCondition out;
        const std::string name = Str(Req(c, "param", where), Join(where, "param"));
        out.parameter = c_.FindParameter(name);
        if (out.parameter < 0) Fail(Join(where, "param"), "names no parameter (\"" + name + "\")");
        const AnimatorParameter& p = c_.parameters_[std::size_t(out.parameter)];
        std::string op = "equals";
        if (const json* o = Opt(c, "op")) op = Str(*o, Join(where, "op"));
        const json* v = Opt(c, "value");
        const std::string vw = Join(where, "value");
        // Returns early, before the default "equals" could be applied. If both op and value are
        // given, the error names value.
        if (p.type == AnimatorParameterType::Trigger) {
            if (Opt(c, "op") || v)
                Fail(Join(where, v ? "value" : "op"), "a trigger condition takes no operator or value");
            out.mode = ConditionMode::TriggerSet;
            return out;
        }
        if (op == "equals")
            out.mode = ConditionMode::Equals;
        else if (op == "notEqual")
            out.mode = ConditionMode::NotEqual;
        else if (op == "greater")
            out.mode = ConditionMode::Greater;
        else if (op == "less")
            out.mode = ConditionMode::Less;
        else
            Fail(Join(where, "op"), "must be equals, notEqual, greater or less, not \"" + op + "\"");
        switch (p.type) {
            case AnimatorParameterType::Bool:
                if (out.mode == ConditionMode::Greater || out.mode == ConditionMode::Less)
                    Fail(Join(where, "op"), "a bool is tested with equals or notEqual");
                out.boolValue = v ? Bool(*v, vw) : true;
                break;
            // Unlike a bool, a number has no default to compare with, so value is required. All
            // four operators are allowed: "greater" with 3 is stored as Greater and intValue 3.
            case AnimatorParameterType::Int:
                if (!v) Fail(vw, "is missing");
                out.intValue = Int(*v, vw);
                break;
            case AnimatorParameterType::Float:
                if (!v) Fail(vw, "is missing");
                out.floatValue = Num(*v, vw);
                break;
            // Already handled by the early return above.
            case AnimatorParameterType::Trigger:
                break;
        }
        return out;
    }

    // One binding stands for one pair of path and property, shared by the tracks of all clips. If
    // two clips both move "arm", they get the same index; a rotation track on "arm" gets another.
    // Paths are compared as text.
    int BindingOf(const std::string& path, AnimatedProperty prop) {
        for (std::size_t i = 0; i < c_.bindings_.size(); ++i)
            if (c_.bindings_[i].path == path && c_.bindings_[i].property == prop) return int(i);
        c_.bindings_.push_back({path, prop});
        return int(c_.bindings_.size() - 1);
    }

    // Stores each distinct path once and returns its index: for a, b, a the results are 0, 1, 0.
    // Entries must not be moved later, as keys already hold their indices.
    int SpriteIndex(const std::string& s) {
        for (std::size_t i = 0; i < c_.spritePaths_.size(); ++i)
            if (c_.spritePaths_[i] == s) return int(i);
        c_.spritePaths_.push_back(s);
        return int(c_.spritePaths_.size() - 1);
    }

    AnimatorController& c_;
    std::string baseDir_;
};

// Exact, case-sensitive match by linear search; -1 when there is none. The reader refuses repeated
// names, so the first match is the only one.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

// Also used while the states are still being read, when it sees only those stored so far; that is
// how ReadState detects a repeat.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// On failure the controller stays null and error is set; on success error stays empty. source
// serves only to label errors, and baseDir is where relative clip paths start.
AnimatorController::LoadResult AnimatorController::Parse(std::string_view text, std::string_view source,
                                                         std::string_view baseDir) {
    LoadResult r;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // syntax, a number past a double, bad UTF-8
        r.error = std::string(source) + ": not valid JSON: " + e.what();
        return r;
    }
    auto c = std::make_shared<AnimatorController>();
    try {
        ControllerReader(*c, std::string(baseDir)).Read(root);
    } catch (const FieldError& e) {
        // An error in the controller's own text reads like "hero.json: states[1].length: must be
        // above 0"; one inside a clip file starts with that file's path. An empty field drops out
        // together with its colon.
        r.error = (e.file.empty() ? std::string(source) : e.file) + ": " +
                  (e.field.empty() ? "" : e.field + ": ") + e.message;
        return r;
    } catch (const json::exception& e) {
        r.error = std::string(source) + ": " + e.what();
        return r;
    }
    // Set only once the whole read has succeeded, so a half-filled controller never leaves this
    // function.
    r.controller = std::move(c);
    return r;
}

// Errors carry the resolved path, and the folder of that same path becomes the base for clip
// files.
AnimatorController::LoadResult AnimatorController::Load(std::string_view path) {
    const std::string file = ResolveContent(path);
    bool ok = false;
    const std::string text = ReadFile(file, ok);
    if (!ok) {
        LoadResult r;
        r.error = file + ": cannot be read";
        return r;
    }
    return Parse(text, file, DirOf(file));
}

// The key is the path as passed in, so two spellings of one file load twice and give separate
// controllers. std::less<> lets find take the string_view without building a string.
std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    LoadResult r = Load(path);
    if (!r.controller) Log::Error("Animator controller not loaded: " + r.error);
    // Failures are cached too, as null: the error is logged on the first request, and later ones
    // return null without reading the file again. A file corrected while the program runs is
    // therefore not picked up.
    cache.emplace(std::string(path), r.controller);
    return r.controller;
}

}  // namespace eng
