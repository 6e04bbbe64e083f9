/*
 * Reads a rig's JSON into a checked list of parts and turns that list into scene objects. Load
 * maps a rig name to a file and keeps results in a cache behind one mutex; Parse validates the
 * text, sorts parents first, then adds the sword models and group objects. The readers signal a
 * bad field by throwing RigError, which Parse turns into the error string of its result. BuildInto
 * walks the finished list once and depends on its order, because a part can be attached only to a
 * parent that already exists. Names tie it all together: they key the lookups here and form the
 * paths that clips use.
 */
#include "game/scenes/RigBuilder.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteStore.h"
#include "game/scenes/RigSpriteRenderer.h"

namespace {

using json = nlohmann::json;

// Parse joins the two strings behind the source name, as in "x.json: parts[3].pivot: must be [x,
// y]".
struct RigError {
    std::string field, problem;
};

std::string PartField(std::size_t i, const char* key) { return "parts[" + std::to_string(i) + "]." + key; }

// `key` finds the value, `field` only labels the error. An absent key makes `at` throw a json
// exception, so callers test optional keys with contains first.
float Number(const json& obj, const std::string& field, const char* key) {
    const json& v = obj.at(key);
    if (!v.is_number()) throw RigError{field, "must be a number"};
    return v.get<float>();
}

eng::Vec2 Pair(const json& obj, const std::string& field, const char* key) {
    const json& v = obj.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw RigError{field, "must be [x, y]"};
    return {v[0].get<float>(), v[1].get<float>()};
}

// Refusing unknown keys makes a misspelt optional field, such as "sortingorder", fail the load
// instead of quietly leaving the default in place.
void CheckKeys(const json& obj, const std::set<std::string>& allowed, const std::set<std::string>& required,
               const std::string& prefix) {
    // Runs before the search for missing keys, so a misspelt required key is reported under the
    // name it has in the file.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!allowed.count(it.key())) throw RigError{prefix + it.key(), "unknown field"};
    for (const auto& k : required)
        if (!obj.contains(k)) throw RigError{prefix + k, "missing"};
}

// Optional fields that are absent keep RigPart's defaults. The parent is only checked to be a
// string here, because it may name a part further down the file; InParentOrder resolves it.
RigPart ReadPart(const json& p, std::size_t i) {
    const std::string pre = "parts[" + std::to_string(i) + "].";
    if (!p.is_object()) throw RigError{"parts[" + std::to_string(i) + "]", "must be an object"};
    // Has to come before the p["..."] reads below: on a const json object, operator[] requires
    // that the key exists.
    CheckKeys(p,
              {"name", "sprite", "parent", "localPosition", "sortingOrder", "restRotationDeg", "sizePx",
               "pivotPx", "pivot", "activeAtStart"},
              {"name", "sprite", "parent", "localPosition"}, pre);
    RigPart part;
    if (!p["name"].is_string() || p["name"].get<std::string>().empty())
        throw RigError{PartField(i, "name"), "must be a non-empty string"};
    part.name = p["name"].get<std::string>();
    // "root" stands for the rig's own object in every parent lookup, and '/' separates the names
    // in PartPath, so neither can be part of a name.
    if (part.name == "root" || part.name.find('/') != std::string::npos)
        throw RigError{PartField(i, "name"), "\"" + part.name + "\" cannot name a part"};
    if (!p["sprite"].is_string()) throw RigError{PartField(i, "sprite"), "must be a string"};
    part.sprite = p["sprite"].get<std::string>();
    if (!p["parent"].is_string()) throw RigError{PartField(i, "parent"), "must be a string"};
    part.parent = p["parent"].get<std::string>();
    part.localPosition = Pair(p, PartField(i, "localPosition"), "localPosition");
    if (p.contains("sortingOrder")) {
        if (!p["sortingOrder"].is_number_integer())
            throw RigError{PartField(i, "sortingOrder"), "must be an integer"};
        part.sortingOrder = p["sortingOrder"].get<int>();
    }
    if (p.contains("restRotationDeg"))
        part.restRotationDeg = Number(p, PartField(i, "restRotationDeg"), "restRotationDeg");
    if (p.contains("pivot")) {
        part.pivot = Pair(p, PartField(i, "pivot"), "pivot");
        // 0 to 1 spans the picture. A joint may lie up to one full box size beyond any edge: 1.5
        // passes, 2.1 does not.
        if (part.pivot.x < -1 || part.pivot.x > 2 || part.pivot.y < -1 || part.pivot.y > 2)
            throw RigError{PartField(i, "pivot"), "lies far outside the sprite's box"};
    }
    // Checked for shape only; the values are not kept, as RigPart has no field for them.
    if (p.contains("sizePx")) Pair(p, PartField(i, "sizePx"), "sizePx");
    if (p.contains("pivotPx")) Pair(p, PartField(i, "pivotPx"), "pivotPx");
    if (p.contains("activeAtStart")) {
        if (!p["activeAtStart"].is_boolean())
            throw RigError{PartField(i, "activeAtStart"), "must be true or false"};
        part.activeAtStart = p["activeAtStart"].get<bool>();
    }
    return part;
}

// Parents first; siblings keep their file order. A parent that is never defined, or a cycle,
// is an error naming the part.
std::vector<RigPart> InParentOrder(std::vector<RigPart> parts) {
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!index.emplace(parts[i].name, i).second)
            throw RigError{PartField(i, "name"), "\"" + parts[i].name + "\" is used twice"};
    }
    // Settling unknown parents first means that a part the walk below fails to reach can only be
    // in a loop or hang from one.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& parent = parts[i].parent;
        if (parent != "root" && !index.count(parent))
            throw RigError{PartField(i, "parent"), "names no part (\"" + parent + "\")"};
        if (parent == parts[i].name) throw RigError{PartField(i, "parent"), "is the part itself"};
    }
    // Depth first from the root, children in file order: parents come first and siblings
    // keep the order the file gives them (child indices can matter to the game).
    std::map<std::string, std::vector<std::size_t>> children;
    for (std::size_t i = 0; i < parts.size(); ++i) children[parts[i].parent].push_back(i);
    std::vector<RigPart> out;
    std::vector<bool> done(parts.size(), false);
    // Each entry is a part name and the position of its next unvisited child. With the file order
    // arm (on body), body (on root), head (on body), the output is body, arm, head.
    std::vector<std::pair<std::string, std::size_t>> stack{{"root", 0}};
    while (!stack.empty()) {
        auto& [name, next] = stack.back();
        auto it = children.find(name);
        if (it == children.end() || next >= it->second.size()) {
            stack.pop_back();
            continue;
        }
        // `name` and `next` refer into the stack's last entry, and emplace_back below may move the
        // entries. The counter is therefore advanced here, and neither reference is used after the
        // push.
        const std::size_t i = it->second[next++];
        done[i] = true;
        out.push_back(parts[i]);
        stack.emplace_back(parts[i].name, 0);
    }
    // If a hangs on b and b on a, nothing leads to them from the root. The error names the first
    // unreached part in file order, which may hang below the loop rather than belong to it.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!done[i]) throw RigError{PartField(i, "parent"), "parents form a loop"};
    return out;
}

// Group objects some controllers need over parts the art lists flat: each group is created
// where its first member stands in the file, under that member's parent at (0, 0), so no part
// moves. Troopers become empty markers: the scene builds an archer rig into each. The rider's
// mount and skeleton each get an object for their own animators.
struct Group {
    // Compared with the "name" field in the rig text, not with the file name; a rig without that
    // field gets no groups.
    const char* rig;
    const char* name;
    std::vector<std::string> members;
    // Members keep their objects but lose their sprites, so BuildInto gives them no renderer.
    bool emptyMembers = false;
};
const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {"knight", "wings", {"wingFront", "wingBack"}},
        {"siege-tower",
         "woods",
         {"backWall", "postLeft", "postRight", "brace", "plank1", "plank2", "plank3", "platform",
          "battlement"}},
        {"siege-tower", "circles", {"circle1", "circle2", "flag"}},
        {"siege-tower", "spikes", {"spike1", "spike2"}},
        {"siege-tower", "wheels", {"wheel1", "wheel2"}},
        {"siege-tower", "troopers", {"trooper1", "trooper2"}, true},
        {"enemy-rider",
         "alienMonster",
         {"mountLegBackRear", "mountLegBackFront", "mountTail", "mountBody", "mountLegFrontRear",
          "mountLegFrontFront"}},
        {"enemy-rider", "skeletonWarrior", {"skeletonBody"}},
    };
    return groups;
}

// Makes one pass over the list for each group of this rig. The group goes in just before its first
// member, whose parent is already in the list, so parents still come first: body, wingFront,
// wingBack becomes body, wings, wingFront, wingBack. Positions hold only if all members of a group
// share one parent, since every member is rehung under the first one's.
void GroupParts(const std::string& rigName, std::vector<RigPart>& parts) {
    for (const Group& g : Groups()) {
        if (rigName != g.rig) continue;
        std::vector<RigPart> out;
        bool made = false;
        for (const RigPart& p : parts) {
            bool member = false;
            for (const auto& m : g.members) member = member || m == p.name;
            if (member && !made) {
                RigPart group;
                group.name = g.name;
                group.parent = p.parent;
                group.sortingOrder = p.sortingOrder;
                out.push_back(group);
                made = true;
            }
            out.push_back(p);
            if (member) {
                out.back().parent = g.name;
                if (g.emptyMembers) out.back().sprite.clear();
            }
        }
        // Replaced only after the loop, because `p` refers into the old list. The next group of
        // the same rig then works on the regrouped parts.
        parts = std::move(out);
    }
}

// The knight's sword part stands for every sword model: `swords` at its joint, one child
// per model, the first shown.
void ExpandSwords(std::vector<RigPart>& parts) {
    std::vector<RigPart> out;
    for (const RigPart& p : parts) {
        if (p.name != "sword") {
            out.push_back(p);
            continue;
        }
        // The copy keeps the sword's parent, position, rest rotation and start state; only the
        // picture moves on to the models.
        RigPart group = p;
        group.name = "swords";
        group.sprite.clear();
        out.push_back(group);
        // Keeps the folder with its slash: "a/b/sword" gives "a/b/". Without a slash, npos + 1
        // wraps to 0 and the base is empty.
        const std::string base = p.sprite.substr(0, p.sprite.find_last_of('/') + 1);
        for (int n = 1; n <= RigBuilder::kSwordModels; ++n) {
            RigPart model = p;
            model.name = "sword" + std::to_string(n);
            model.sprite = base + "sword" + std::to_string(n);
            model.parent = "swords";
            // `swords` already carries the joint's offset and rotation; keeping them here as well
            // would apply both twice.
            model.localPosition = {0, 0};
            model.restRotationDeg = 0;
            model.activeAtStart = n == 1;
            out.push_back(model);
        }
    }
    parts = std::move(out);
}

std::string RigFile(std::string_view rigName) {
    const std::string& root = eng::SpriteStore::Main().contentRoot();
    std::string name(rigName);
    // "knight" becomes <root>/Graphic/Rigs/knight.json, "x/a.json" becomes <root>/x/a.json, and
    // "/x/a.json" stays as it is.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
        return !name.empty() && name.front() == '/' ? name : root + "/" + name;
    return root + "/Graphic/Rigs/" + name + ".json";
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
// Hold CacheMutex while using the returned map. The key is the full path from RigFile, so "knight"
// and "Graphic/Rigs/knight.json" share one entry.
std::map<std::string, RigBuilder::LoadResult, std::less<>>& Cache() {
    static std::map<std::string, RigBuilder::LoadResult, std::less<>> cache;
    return cache;
}

// Lets animation clips change a part's picture. The setter belongs to the Animator class rather
// than to one rig, so a single install serves them all; a target without a sprite renderer is left
// alone.
void InstallSpriteSetter() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    eng::Animator::SetSpriteSetter([](eng::GameObject& target, const std::string& path) {
        if (auto* r = target.GetComponent<eng::SpriteRenderer>()) r->SetSprite(eng::LoadSprite(path));
    });
}

}  // namespace

// Gives either a rig or an error, never both: `rig` is set in the last step, so a throw anywhere
// before it leaves the pointer null.
RigBuilder::LoadResult RigBuilder::Parse(std::string_view text, std::string_view source) {
    LoadResult result;
    const std::string src(source);
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // syntax, a number past a double, bad UTF-8
        result.error = src + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    try {
        if (!doc.is_object()) throw RigError{"(top)", "must be an object"};
        CheckKeys(doc, {"name", "description", "pixelsPerUnit", "artFaces", "recommendedScale", "parts"},
                  {"parts"}, "");
        auto rig = std::make_shared<Rig>();
        rig->file = src;
        if (doc.contains("name")) {
            if (!doc["name"].is_string()) throw RigError{"name", "must be a string"};
            rig->name = doc["name"].get<std::string>();
        }
        if (doc.contains("recommendedScale")) {
            rig->recommendedScale = Number(doc, "recommendedScale", "recommendedScale");
            // Also refuses a number too small for a float: 1e-60 turns into 0 here.
            if (!(rig->recommendedScale > 0)) throw RigError{"recommendedScale", "must be above 0"};
        }
        // Checked but not stored, so its value does not change the rig.
        if (doc.contains("pixelsPerUnit") && !(Number(doc, "pixelsPerUnit", "pixelsPerUnit") > 0))
            throw RigError{"pixelsPerUnit", "must be above 0"};
        if (doc.contains("artFaces")) {
            const json& f = doc["artFaces"];
            if (!f.is_string() || (f != "left" && f != "right"))
                throw RigError{"artFaces", "must be \"left\" or \"right\""};
            rig->facesRight = f == "right";
        }
        const json& parts = doc["parts"];
        if (!parts.is_array() || parts.empty()) throw RigError{"parts", "must be a non-empty array"};
        std::vector<RigPart> read;
        for (std::size_t i = 0; i < parts.size(); ++i) read.push_back(ReadPart(parts[i], i));
        // Sorting comes first because the next two steps insert objects into a parents-first list
        // and keep it that way. ExpandSwords also relies on nothing hanging on the sword, whose
        // name is gone afterwards.
        rig->parts = InParentOrder(std::move(read));
        if (rig->name == "knight") ExpandSwords(rig->parts);
        GroupParts(rig->name, rig->parts);
        result.rig = std::move(rig);
    } catch (const RigError& e) {
        result.error = src + ": " + e.field + ": " + e.problem;
    } catch (const json::exception& e) {
        result.error = src + ": " + e.what();
    }
    return result;
}

RigBuilder::LoadResult RigBuilder::Load(std::string_view rigName) {
    const std::string file = RigFile(rigName);
    // Held through reading and parsing, so threads that ask for the same file parse it once.
    // Nothing called under it may call Load or ClearCache, as std::mutex cannot be locked twice by
    // one thread.
    std::lock_guard<std::mutex> lock(CacheMutex());
    auto it = Cache().find(file);
    if (it != Cache().end()) return it->second;
    LoadResult result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.error = file + ": cannot be read (no rig named \"" + std::string(rigName) + "\")";
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        result = Parse(ss.str(), file);
    }
    Cache().emplace(file, result);
    return result;
}

// Rigs already handed out stay valid, since each LoadResult shares ownership of its rig.
void RigBuilder::ClearCache() {
    std::lock_guard<std::mutex> lock(CacheMutex());
    Cache().clear();
}

bool RigBuilder::BuildInto(eng::GameObject& root, const Rig& rig) {
    InstallSpriteSetter();
    eng::Scene& scene = root.scene();
    // Finds parents by name while building; the entry for "root" makes top-level parts children of
    // the given object.
    std::map<std::string, eng::GameObject*, std::less<>> made{{"root", &root}};
    std::vector<eng::GameObject*> hidden;
    for (const RigPart& part : rig.parts) {
        auto parent = made.find(part.parent);
        if (parent == made.end()) continue;  // parse guarantees order; defensive only
        eng::GameObject& obj = scene.CreateObject(part.name, parent->second);
        obj.transform().SetLocalPosition({part.localPosition.x, part.localPosition.y, 0});
        obj.transform().SetLocalRotation(eng::Quat::Euler(0, 0, part.restRotationDeg));
        if (!part.sprite.empty())
            obj.AddComponent<RigSpriteRenderer>(eng::LoadSprite(part.sprite), part.sortingOrder, part.pivot);
        if (!part.activeAtStart) hidden.push_back(&obj);
        made[part.name] = &obj;
    }
    // Left until the whole tree stands, so children of a hidden part are created and get their
    // renderers before it is switched off.
    for (eng::GameObject* obj : hidden) obj->SetActive(false);
    return true;
}

bool RigBuilder::BuildInto(eng::GameObject& root, std::string_view rigName) {
    LoadResult r = Load(rigName);
    if (!r.rig) {
        eng::Log::Error(r.error);
        return false;
    }
    return BuildInto(root, *r.rig);
}

eng::GameObject& RigBuilder::Build(eng::Scene& scene, std::string_view rigName, eng::GameObject* parent) {
    LoadResult r = Load(rigName);
    // Created even when the load failed, so the caller gets a valid reference; the object is then
    // named after the request.
    eng::GameObject& root =
        scene.CreateObject(r.rig && !r.rig->name.empty() ? r.rig->name : std::string(rigName), parent);
    if (!r.rig) {
        eng::Log::Error(r.error);
        return root;
    }
    const float s = r.rig->recommendedScale;
    root.transform().SetLocalScale({s, s, 1});
    BuildInto(root, *r.rig);
    return root;
}

// Does not test `root` itself. A child's whole subtree is searched before its next sibling, so
// with equal names the first in that order wins.
eng::GameObject* RigBuilder::FindPart(eng::GameObject& root, std::string_view partName) {
    for (eng::GameObject* child : root.children()) {
        if (child->name() == partName) return child;
        if (eng::GameObject* found = FindPart(*child, partName)) return found;
    }
    return nullptr;
}

// Climbs from the part to the root, putting each parent's name in front. Group objects count as
// steps, so a knight's wing gives "body/wings/wingFront".
std::string RigBuilder::PartPath(const Rig& rig, std::string_view partName) {
    std::map<std::string_view, const RigPart*> byName;
    for (const RigPart& p : rig.parts) byName[p.name] = &p;
    auto it = byName.find(partName);
    if (it == byName.end()) return {};
    std::string path(partName);
    for (const RigPart* p = it->second; p->parent != "root";) {
        auto up = byName.find(p->parent);
        if (up == byName.end()) return {};
        p = up->second;
        path = p->name + "/" + path;
    }
    return path;
}
