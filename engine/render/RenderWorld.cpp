/*
 * Draws a scene from a list in which drawables and cameras enter themselves, and answers which
 * camera is the main one. RenderWorld, drawables and cameras share that list, and destructors take
 * their own raw pointers out of it. Draw picks a camera, clears, gathers the visible drawables
 * into a world batch and a screen batch, sorts both and draws them. A Camera turns its transform
 * into the CameraView that drawing and point conversion use.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"

namespace eng {

Drawable::~Drawable() { UnregisterDrawable(); }

void Drawable::RegisterDrawable(Scene& scene) {
    // A repeated call keeps the one entry and its sequence number. Registering after
    // UnregisterDrawable takes a new, higher number, so the drawable then comes after its equals.
    if (list_) return;
    list_ = RenderWorld::Of(scene).list();
    list_->drawables.push_back({this, list_->nextSequence++});
}

void Drawable::UnregisterDrawable() {
    if (!list_) return;
    auto& v = list_->drawables;
    auto it =
        std::find_if(v.begin(), v.end(), [this](const DrawList::Entry& e) { return e.drawable == this; });
    if (it != v.end()) v.erase(it);  // erase, not swap: the list stays in registration order
    list_.reset();
}

RenderWorld::RenderWorld(Scene&) : list_(std::make_shared<DrawList>()) {}

void RenderWorld::Reserve(std::size_t drawables) {
    list_->drawables.reserve(drawables);
    world_.reserve(drawables);
    screen_.reserve(drawables);
    lastOrder_.reserve(drawables);
}

// Registration order decides between equals: the first active tagged camera wins, then the first
// active one, and null means that none is active.
Camera* RenderWorld::mainCamera() const {
    Camera* firstActive = nullptr;
    for (Camera* c : list_->cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!firstActive) firstActive = c;
    }
    return firstActive;
}

void RenderWorld::Draw(RenderDevice& device) {
    DrawContext ctx;
    Vec2 output{static_cast<float>(device.outputWidth()), static_cast<float>(device.outputHeight())};
    ctx.uiScale = output.y / Display::kReferenceHeight;
    Camera* cam = mainCamera();
    if (cam) {
        ctx.camera = cam->View(output);
        ctx.hasCamera = true;
        device.Clear(cam->backgroundColor());
    } else {
        ctx.camera.output = output;
        // 1080 output pixels give 100 per unit. World drawables are left out without a camera, so
        // only screen drawables meet this value.
        ctx.camera.pixelsPerUnit = output.y / 10.8f;
        device.Clear(Color::Black());
    }

    world_.clear();
    screen_.clear();
    for (const DrawList::Entry& e : list_->drawables) {
        Drawable* d = e.drawable;
        if (!d->drawVisible()) continue;
        if (d->drawSpace() == Drawable::Space::kWorld) {
            if (cam) world_.push_back({d->drawOrder(), d->drawDepth(), e.sequence, d});
        } else {
            screen_.push_back({d->drawOrder(), 0, e.sequence, d});
        }
    }
    // std::sort, not stable_sort: the sequence makes the key total, and stable_sort may allocate.
    auto less = [](const Item& a, const Item& b) {
        // Later means on top. With (order, depth) pairs (0, 5), (0, 1) and (1, 9) the drawing runs
        // in just that sequence: order first, then the larger depth, then the earlier
        // registration.
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    };
    std::sort(world_.begin(), world_.end(), less);
    std::sort(screen_.begin(), screen_.end(), less);

    lastOrder_.clear();
    // The items hold raw pointers, so a drawable in these batches must stay alive until both loops
    // end.
    for (const Item& i : world_) {
        i.drawable->Draw(device, ctx);
        lastOrder_.push_back(i.drawable);
    }
    for (const Item& i : screen_) {
        i.drawable->Draw(device, ctx);
        lastOrder_.push_back(i.drawable);
    }
}

Camera::~Camera() {
    if (!list_) return;
    auto& v = list_->cameras;
    // The remaining cameras keep their order, which mainCamera relies on.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Camera::Awake() {
    if (list_) return;
    list_ = RenderWorld::Of(scene()).list();
    list_->cameras.push_back(this);
}

namespace {
// Cameras register when they wake; a component waking earlier in the same scene load may
// already ask for the main camera, so look through the objects too.
Camera* FindCameraIn(const std::vector<GameObject*>& objects, bool tagged) {
    for (GameObject* o : objects) {
        if (!o->activeInHierarchy()) continue;
        if (auto* c = o->GetComponent<Camera>();
            c && c->enabled() && (!tagged || o->CompareTag("MainCamera")))
            return c;
        if (Camera* c = FindCameraIn(o->children(), tagged)) return c;
    }
    return nullptr;
}
}  // namespace

// A registered active camera is returned at once, even an untagged one. Otherwise the object tree
// is searched twice, so that a tagged camera anywhere in it beats an untagged one met earlier.
Camera* Camera::main() {
    Scene* s = Engine::scene();
    if (!s) return nullptr;
    if (RenderWorld* w = s->FindSystem<RenderWorld>())
        if (Camera* c = w->mainCamera()) return c;
    std::vector<GameObject*> roots = s->RootObjects();
    if (Camera* c = FindCameraIn(roots, true)) return c;
    return FindCameraIn(roots, false);
}

CameraView Camera::View(Vec2 output) const {
    CameraView v;
    Vec3 p = transform().position();
    v.center = {p.x, p.y};
    v.output = output;
    // orthographicSize_ is half the view's height in world units: 1080 pixels at size 5.4 give 100
    // pixels per unit.
    v.pixelsPerUnit = output.y / (2 * orthographicSize_);
    return v;
}

CameraView Camera::View() const {
    return View({static_cast<float>(Display::width()), static_cast<float>(Display::height())});
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return View().WorldToScreen(world.xy()); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return Vec3(View().ScreenToWorld(screen)); }

}  // namespace eng
