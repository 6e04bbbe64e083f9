/*
 * Keeps a registry of scenes by name and starts them through SceneManager. A name may carry an
 * argument after a slash, which Find splits off and the scene's builder receives. Load resets the
 * manager and puts the scene at index 0, while Start adds to the scenes already there; RunSetup
 * then works on the active scene, so it comes after either.
 */
#include "engine/platform/NamedScenes.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Gallery.h"

namespace eng::NamedScenes {
namespace {

// `setup` and `index` may be empty and are tested before use; `build` is called untested, so it
// must be set.
struct Entry {
    std::string name, description;
    Builder build;
    Setup setup;
    BuildIndex index;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}

// An exact name wins at once; otherwise the longest registered name followed by a slash does. With
// "a" and "a/b" registered, "a/b/c" finds "a/b" with argument "c". The argument is a view into
// `name`, and the returned pointer holds only until the next Register.
const Entry* Find(std::string_view name, std::string_view& argument) {
    const Entry* best = nullptr;
    for (const Entry& e : Entries()) {
        if (name == e.name) {
            argument = {};
            return &e;
        }
        if (name.size() > e.name.size() && name.substr(0, e.name.size()) == e.name &&
            name[e.name.size()] == '/' && (!best || e.name.size() > best->name.size())) {
            best = &e;
        }
    }
    if (best) argument = name.substr(best->name.size() + 1);
    return best;
}

}  // namespace

void Register(std::string name, std::string description, Builder build, Setup setup, BuildIndex index) {
    Entry entry{std::move(name), std::move(description), std::move(build), std::move(setup),
                std::move(index)};
    // A name registered again replaces its entry in place, so names stay unique.
    for (Entry& e : Entries())
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    Entries().push_back(std::move(entry));
}

bool Has(std::string_view name) {
    std::string_view arg;
    return Find(name, arg) != nullptr;
}

std::vector<std::pair<std::string, std::string>> List() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Entry& e : Entries()) out.emplace_back(e.name, e.description);
    return out;
}

bool Load(std::string_view name) {
    std::string_view arg;
    const Entry* e = Find(name, arg);
    if (!e) return false;
    SceneManager& sm = SceneManager::Get();
    sm.Reset();
    // The builder and argument are copied into the lambda, which then depends on neither the
    // registry nor the caller's text.
    sm.Register(0, std::string(name), [build = e->build, a = std::string(arg)](Scene& s) { build(s, a); });
    sm.LoadScene(0);
    return true;
}

bool Start(std::string_view name) {
    std::string_view arg;
    const Entry* e = Find(name, arg);
    if (!e) return false;
    SceneManager& sm = SceneManager::Get();
    int index = e->index ? e->index(arg) : -1;
    // Without a usable index of its own, the scene takes the first free one from sceneCount() up:
    // with a count of 3 and index 3 taken, it gets 4.
    if (index < 0 || !sm.HasScene(index)) {
        index = sm.sceneCount();
        while (sm.HasScene(index)) ++index;
        sm.Register(index, std::string(name),
                    [build = e->build, a = std::string(arg)](Scene& s) { build(s, a); });
    }
    sm.LoadScene(index);
    return true;
}

bool RunSetup(std::string_view name, std::string& error) {
    std::string_view arg;
    const Entry* e = Find(name, arg);
    // An unknown name or a scene without setup counts as success.
    if (!e || !e->setup) return true;
    Scene* live = SceneManager::Get().activeScene();
    if (!live) {
        error = "the scene did not load";
        return false;
    }
    return e->setup(*live, arg, error);
}

void RegisterBuiltIns() {
    Register("gallery", "every art asset (gallery/FOLDER: one folder of Graphic) and widget", Gallery::Build);
    Register("sprites", "sprite renderers: sorting, rotation, mirroring, alpha", Gallery::BuildSpriteDemo);
    Register("particles", "the five particle presets", Gallery::BuildParticleDemo);
}

}  // namespace eng::NamedScenes
