#include "game/scenes/SceneCommon.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/knight/BackCannonController.h"
#include "game/knight/CameraFollow.h"
#include "game/knight/DeadEmotionController.h"
#include "game/knight/EmotionController.h"
#include "game/knight/FighterPetController.h"
#include "game/knight/FinalSkillController.h"
#include "game/knight/FollowerPetController.h"
#include "game/knight/KnightController.h"
#include "game/knight/KnightSwordController.h"
#include "game/knight/ParallaxController.h"
#include "game/knight/PetSwordController.h"
#include "game/knight/PetsController.h"
#include "game/knight/SkillsManager.h"
#include "game/knight/SkinLoader.h"
#include "game/level/LevelManager.h"
#include "game/menus/KeyLabels.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/scenes/LevelLinks.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"
#include "game/services/NetWorkManager.h"
#include "game/services/RewardManager.h"
#include "game/services/SaveNotice.h"
#include "game/services/SoundManager.h"

namespace SceneCommon {
namespace {

namespace V = SceneValues;
using ScenePieces::SpriteObject;

const std::string kButtons = "Graphic/UI/Buttons/";
const std::string kHud = "Graphic/UI/HUD/";

// A layer of three tiles side by side, so the strip covers the field wherever the camera goes.
// `pivotY` is the strip's pivot in pixels from its top edge, at its horizontal centre.
eng::GameObject& TiledLayer(eng::Scene& s, const char* name, const std::string& sprite, float y, float z,
                            int order, float pivotY) {
    eng::GameObject& layer = s.CreateObject(name);
    layer.transform().SetPosition({0, y, z});
    for (int i = -1; i <= 1; ++i)
        SpriteObject(s, std::string(name) + std::to_string(i + 1), &layer, sprite, {i * V::kTileWidth, 0, 0},
                     order, 1.0f, {V::kTileWidth * 50, pivotY});
    return layer;
}

// Centre and size in reference pixels of the 1920 x 1080 view, top-left origin, y down.
eng::UiPlace At(float cx, float cy, float w, float h) {
    return {{0, 0}, {cx - w * 0.5f, 1080.0f - cy - h * 0.5f}, {w, h}};
}

eng::Vec2 NativeSize(const std::string& path, float scale) {
    eng::Sprite sp = eng::LoadSprite(path);
    eng::Vec2 size = sp.size();
    if (size.x <= 0 || size.y <= 0) size = {120, 120};
    return {size.x * scale, size.y * scale};
}

eng::Button& SpriteButton(eng::GameObject& root, const char* name, const std::string& sprite, float cx,
                          float cy, float scale, const char* binding) {
    eng::Vec2 size = NativeSize(sprite, scale);
    return eng::CreateButton(root, name, At(cx, cy, size.x, size.y), eng::Color::White(),
                             eng::LoadSprite(sprite), {}, binding);
}

// A cooldown cover lying over a button: a later sibling, so it takes the touches while shown.
eng::Image& Cover(eng::GameObject& root, const char* name, eng::Button& over) {
    auto* rt = over.gameObject().GetComponent<eng::RectTransform>();
    eng::Vec2 size = rt->sizeDelta();
    const int px = static_cast<int>(size.x + 0.5f);
    // The art has covers for the round button sizes; the nearest one is scaled to fit.
    const int kSizes[] = {90, 110, 120, 130, 140, 150, 170, 190};
    int best = 140;
    for (int s : kSizes)
        if (std::abs(s - px) < std::abs(best - px)) best = s;
    eng::Image& img =
        eng::CreateImage(root, name, {rt->anchorMin(), rt->anchoredPosition(), size}, eng::Color::White(),
                         eng::LoadSprite(kButtons + "btn-Cover-" + std::to_string(best)));
    img.SetFilled(eng::FillMethod::Radial360, static_cast<int>(eng::RadialOrigin::Top), true, 1);
    img.gameObject().SetActive(false);
    return img;
}

// A big bar: frame, fill (the returned image) and a caption over it.
eng::Image& Bar(eng::GameObject& root, const char* name, const char* fill, float cx, float cy,
                eng::Text** caption) {
    const float scale = 0.85f;
    eng::Image& frame = eng::CreateImage(root, std::string(name) + "Frame", At(cx, cy, 440, 52),
                                         eng::Color::White(), eng::LoadSprite(kHud + "bar-frame"));
    frame.SetRaycastTarget(false);
    frame.transform().SetLocalScale({scale, scale, 1});
    eng::Image& bar = eng::CreateImage(frame.gameObject(), name, {{0, 0}, {30, 12}, {400, 28}},
                                       eng::Color::White(), eng::LoadSprite(kHud + "bar-fill-" + fill));
    bar.SetRaycastTarget(false);
    bar.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 1);
    if (caption) {
        eng::Text& t = eng::CreateText(frame.gameObject(), std::string(name) + "Text",
                                       {{0, 0}, {30, 6}, {400, 40}}, "", 26, eng::TextAnchor::MiddleCenter);
        t.SetFontStyle(eng::FontStyle::Bold);
        t.SetShadow({0.17f, 0.11f, 0.08f, 0.8f}, {2, -2});
        *caption = &t;
    }
    return bar;
}

}  // namespace

eng::GameObject& Camera(eng::Scene& scene, float xMax, float yMax) {
    eng::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, V::kCameraZ});
    auto& c = cam.AddComponent<eng::Camera>();
    c.SetOrthographicSize(V::kOrthographicSize);
    c.SetBackgroundColor({0.56f, 0.82f, 0.94f, 1});
    auto& follow = cam.AddComponent<CameraFollow>();
    follow.xMin = -xMax;
    follow.xMax = xMax;
    follow.yMin = 0;
    follow.yMax = yMax;
    return cam;
}

void Backdrop(eng::Scene& scene, std::string_view theme) {
    const std::string b = "Graphic/Backgrounds/" + std::string(theme) + "/";
    // The sky is taller than the view so the camera may rise with a gliding knight.
    eng::GameObject& sky = scene.CreateObject("Sky");
    sky.transform().SetPosition({0, 1.0f, V::kSkyZ});
    // Wide enough that the sky still covers the view while it eases after a camera jump.
    SpriteObject(scene, "sky", &sky, b + "sky", {}, V::kSkyOrder, 1.6f);

    eng::GameObject& clouds = scene.CreateObject("Clouds");
    clouds.transform().SetPosition({0, 0, V::kCloudZ});
    struct CloudSpot {
        int art;
        float x, y, scale;
    };
    const CloudSpot kClouds[] = {{1, -7.5f, 3.8f, 0.8f},
                                 {2, 3.8f, 4.2f, 0.6f},
                                 {3, 10.5f, 3.2f, 0.7f},
                                 {1, -15.0f, 4.4f, 0.5f},
                                 {2, 16.0f, 3.9f, 0.8f}};
    int n = 0;
    for (const CloudSpot& c : kClouds)
        SpriteObject(scene, "cloud" + std::to_string(++n), &clouds,
                     "Graphic/Backgrounds/cloud-" + std::to_string(c.art), {c.x, c.y, 0}, V::kCloudOrder,
                     c.scale);

    // Hills stand on their bottom edge, the ground strip hangs from its walking surface.
    eng::GameObject& far = TiledLayer(scene, "Far", b + "far", V::kHillsBaseY, V::kFarZ, V::kFarOrder, 640);
    eng::GameObject& mid = TiledLayer(scene, "Mid", b + "mid", V::kHillsBaseY, V::kMidZ, V::kMidOrder, 520);
    TiledLayer(scene, "GroundStrip", b + "ground", V::kGroundY, 0, V::kGroundOrder, 40);

    auto& parallax = scene.CreateObject("Parallax").AddComponent<ParallaxController>();
    parallax.smoothing = V::kParallaxSmoothing;
    parallax.backgrounds = {&sky.transform(), &clouds.transform(), &far.transform(), &mid.transform()};
}

eng::GameObject& Ground(eng::Scene& scene) {
    eng::GameObject& g = scene.CreateObject("Ground");
    g.SetTag("Ground");
    g.transform().SetPosition({0, V::kGroundY - V::kGroundThickness * 0.5f, 0});
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{V::kGroundHalfWidth * 2, V::kGroundThickness});
    // The field's physics rules come with the field.
    auto& physics = scene.GetSystem<eng::PhysicsWorld>();
    for (const V::LayerPair& apart : V::kLayersApart) physics.SetLayersCollide(apart.a, apart.b, false);
    return g;
}

void Managers(eng::Scene& scene, int level) {
    scene.CreateObject("Constants").AddComponent<Constants>();
    scene.CreateObject("KnightInfos").AddComponent<KnightInfosController>();
    auto& lm = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    lm.level = level;
    LevelLinks::Link(lm);

    eng::GameObject& sound = scene.CreateObject("SoundManager");
    auto& sm = sound.AddComponent<SoundManager>();
    sm.musicSource = &scene.CreateObject("Music", &sound).AddComponent<eng::AudioSource>();
    sm.musicSource->SetLoop(true);
    sm.sfxSource = &scene.CreateObject("Sfx", &sound).AddComponent<eng::AudioSource>();
    sm.TakeClipsFrom(eng::SoundBank::Shared());
    LevelLinks::Link(sm);
}

void Services(eng::Scene& scene, bool kingdom) {
    eng::GameObject& ads = scene.CreateObject("Services");
    ads.AddComponent<NetWorkManager>();
    auto& reward = ads.AddComponent<RewardManager>();
    reward.isRewardCoins = kingdom;
    LevelLinks::Link(reward);
    if (kingdom)
        ads.AddComponent<BannerManager>();
    else
        ads.AddComponent<InterstitialManager>();
    SaveNotice::Build(scene, kingdom ? SaveNotice::Place::BottomBand : SaveNotice::Place::UnderBars);
}

KnightController& Knight(eng::Scene& scene, float x, float limitPosX) {
    eng::GameObject& k = ScenePieces::Rig(scene, "knight", nullptr);
    k.SetName("Knight");
    k.SetTag("Player");
    k.transform().SetPosition({x, V::kGroundY + V::kKnightRootLift, 0});
    k.transform().SetLocalScale(KnightController::kFacingLeftScale);
    ScenePieces::ShiftSorting(k, V::kKnightOrder);

    auto& body = k.AddComponent<eng::Rigidbody2D>();
    body.SetFreezeRotation(true);
    body.SetMass(1.3f);
    // Soles to helmet top, in the rig's own units (0.98 below the root, 1.72 above). No friction:
    // his body never drags on the ground or on what it lands against. Nothing knocks him about
    // either: the solid parts of coins and the barrel are on the pickups' layer.
    auto& bodyBox = k.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 2.7f}, eng::Vec2{0, 0.37f});
    bodyBox.SetFriction(0);
    bodyBox.SetLayer(V::kCharactersLayer);
    SceneAnimators::Attach(k, "knight");

    auto& kc = k.AddComponent<KnightController>();
    kc.limitPosX = limitPosX;
    kc.wings = ScenePieces::Part(k, "wings");
    if (kc.wings) SceneAnimators::Attach(*kc.wings, "knight-wings");
    kc.backArm = ScenePieces::Part(k, "backArm");
    if (kc.backArm) {
        SceneAnimators::Attach(*kc.backArm, "knight-cannon");
        auto& cannon = kc.backArm->AddComponent<BackCannonController>();
        // The muzzle, 94 px ahead of and 22 px above the arm's pivot.
        eng::GameObject& muzzle = scene.CreateObject("shootPos", kc.backArm);
        muzzle.transform().SetLocalPosition({-0.94f, 0.22f, 0});
        cannon.shootPos = &muzzle.transform();
    }
    auto& skin = k.AddComponent<SkinLoader>();
    eng::GameObject* SkinLoader::*const kSkinParts[] = {
        &SkinLoader::head,          &SkinLoader::body,         &SkinLoader::upperLeftArm,
        &SkinLoader::upperRightArm, &SkinLoader::lowerLeftArm, &SkinLoader::lowerRightArm,
        &SkinLoader::leftHand,      &SkinLoader::rightHand,    &SkinLoader::upperLeftLeg,
        &SkinLoader::upperRightLeg, &SkinLoader::lowerLeftLeg, &SkinLoader::lowerRightLeg};
    const char* const kSkinNames[] = {"head",         "body",          "upperLeftArm", "upperRightArm",
                                      "lowerLeftArm", "lowerRightArm", "leftHand",     "rightHand",
                                      "upperLeftLeg", "upperRightLeg", "lowerLeftLeg", "lowerRightLeg"};
    for (std::size_t i = 0; i < std::size(kSkinNames); ++i)
        skin.*kSkinParts[i] = ScenePieces::Part(k, kSkinNames[i]);
    kc.swords = ScenePieces::Part(k, "swords");
    if (kc.swords) {
        // Laid out hidden: his Start shows the equipped one alone, without hiding the others.
        for (eng::GameObject* sword : kc.swords->children()) sword->SetActive(false);
        // The blade's reach above the grip (1.86 units of the 2.2 the sword art is tall); the
        // swings switch it on.
        auto& blade = kc.swords->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 1.9f}, eng::Vec2{0, 0.95f});
        blade.SetTrigger(true);
        blade.SetEnabled(false);
        kc.swords->AddComponent<KnightSwordController>();
    }
    kc.shadow = ScenePieces::Part(k, "shadow");
    eng::GameObject* chest = ScenePieces::Part(k, "body");
    eng::GameObject& holder = chest ? *chest : k;

    const std::string fx = "Graphic/Characters/Knight/Effects/";
    auto effect = [&](const char* name, eng::GameObject& parent, const char* sprite, eng::Vec3 at,
                      int order) {
        eng::GameObject& g = SpriteObject(scene, name, &parent, fx + sprite, at, V::kKnightOrder + order);
        g.SetActive(false);
        return &g;
    };
    // The knight shows the trail object for good at the start; its swoosh is keyed on only
    // during the swings.
    eng::GameObject& trail = scene.CreateObject("swordTrail", &holder);
    trail.SetActive(false);
    SpriteObject(scene, "swoosh", &trail, fx + "sword-trail", {-0.3f, 0.7f, 0}, V::kKnightOrder + 19)
        .SetActive(false);
    kc.swordTrail = &trail;
    kc.vortex = effect("vortex", k, "vortex", {0, 0.2f, 0}, 20);
    kc.fireShield = effect("fireShield", k, "fire-shield", {0, 0.3f, 0}, 21);
    // The flame's art reaches 4.4 units ahead of its emitter in front of the chest.
    kc.FireFlame = &scene.CreateObject("FireFlame", &holder);
    kc.FireFlame->transform().SetLocalPosition({-0.4f, 0.4f, 0});
    SpriteObject(scene, "art", kc.FireFlame, fx + "fire-flame", {}, V::kKnightOrder + 22, 1.0f, {444, 104});
    kc.FireFlame->AddComponent<eng::BoxCollider2D>(eng::Vec2{4.2f, 1.4f}, eng::Vec2{-2.2f, 0})
        .SetTrigger(true);
    kc.FireFlame->AddComponent<FinalSkillController>();
    kc.FireFlame->SetActive(false);

    // Spawn points in front of him (his art faces left, so in front is -x).
    struct Spot {
        const char* name;
        eng::Vec3 at;
        eng::Transform** field;
    };
    const Spot kSpots[] = {{"skillPos1", {-1.6f, 0.6f, 0}, &kc.skillPos1},
                           {"skillPos2", {-3.2f, -0.98f, 0}, &kc.skillPos2},
                           {"skillPos3", {-2.6f, -0.98f, 0}, &kc.skillPos3},
                           {"skillPos5", {-2.0f, 0.3f, 0}, &kc.skillPos5}};
    for (const Spot& s : kSpots) {
        eng::GameObject& p = scene.CreateObject(s.name, &k);
        p.transform().SetLocalPosition(s.at);
        *s.field = &p.transform();
    }
    return kc;
}

eng::GameObject& Emotions(eng::Scene& scene, KnightController& knight) {
    // Under the knight but at a scale of its own, so the icons are 0.8 units across whatever
    // his size; their animation breathes about a local scale of 1.
    const float iconSize = 0.8f;
    eng::GameObject& moods = scene.CreateObject("Emotions", &knight.gameObject());
    const float s = KnightController::kFacingLeftScale.x;
    moods.transform().SetLocalPosition({0, 2.3f / s, 0});
    moods.transform().SetLocalScale({iconSize / s, iconSize / s, 1});
    const std::string dir = "Graphic/Characters/Knight/Emotions/";
    for (const char* mood : {"Laugh", "Smile", "Anxious", "Worry"}) {
        eng::GameObject& icon = SpriteObject(scene, mood, &moods, dir + mood, {}, V::kEffectOrder + 30);
        SceneAnimators::Attach(icon, "emotion");
        icon.SetActive(false);
    }
    eng::GameObject& dead =
        SpriteObject(scene, "deadEmotion", &moods, dir + "Dead", {}, V::kEffectOrder + 30);
    dead.AddComponent<DeadEmotionController>().speed = 0.5f;
    dead.SetActive(false);
    moods.AddComponent<EmotionController>().deadEmotion = &dead;
    return moods;
}

eng::GameObject& Pets(eng::Scene& scene, KnightController& knightController, float x) {
    eng::Transform* knight = &knightController.transform();
    struct PetRig {
        const char* rig;
        float feetPx;  // from the root down to the feet, in the rig's pixels
        bool fighter;
    };
    const PetRig kPets[] = {{"pet-hecky", 26, false}, {"pet-mouse", 18, false}, {"pet-gecko", 14, false},
                            {"pet-turty", 20, false}, {"pet-gori", 22, true},   {"pet-gorig", 22, true}};
    eng::GameObject& pets = scene.CreateObject("Pets");
    pets.AddComponent<PetsController>();
    for (const PetRig& p : kPets) {
        eng::GameObject& pet = ScenePieces::Rig(scene, p.rig, &pets);
        pet.transform().SetPosition({x, V::kGroundY + p.feetPx / 100 * V::kPetScale, 0});
        pet.transform().SetLocalScale({V::kPetScale, V::kPetScale, 1});
        ScenePieces::ShiftSorting(pet, V::kPetOrder);
        SceneAnimators::Attach(pet, p.rig);
        if (p.fighter) {
            // It notices enemies that come within its trigger and strikes with its fist.
            pet.AddComponent<eng::BoxCollider2D>(eng::Vec2{6.0f, 3.0f}, eng::Vec2{0, 1.0f}).SetTrigger(true);
            auto& fighter = pet.AddComponent<FighterPetController>();
            fighter.knight = knight;
            fighter.distance = 1.5f;
            // Faster than a booted, boosted knight, and close enough that the fist reaches the
            // enemy's hit box.
            fighter.speed = 5;
            fighter.chaseSpeed = 5.5f;
            fighter.attackDistance = 0.5f;
            if (eng::GameObject* fist = ScenePieces::Part(pet, "armFront")) {
                // The blow's reach; its attack switches it on.
                auto& blow =
                    fist->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.9f}, eng::Vec2{0, -0.3f});
                blow.SetTrigger(true);
                blow.SetEnabled(false);
                fist->AddComponent<PetSwordController>().damage = 6;
            }
        } else {
            auto& follower = pet.AddComponent<FollowerPetController>();
            follower.target = knight;
            follower.distance = 1.5f;
            follower.speed = 5;
        }
        pet.SetActive(false);
    }
    return pets;
}

eng::Image& WorldBar(eng::Scene& scene, eng::GameObject& owner, float height, float width,
                     std::string_view fill, eng::Canvas** canvasOut) {
    eng::GameObject& holder = scene.CreateObject("Canvas", &owner);
    eng::Vec3 ls = owner.transform().lossyScale();
    const float ownerScale = std::abs(ls.x) > 1e-4f ? std::abs(ls.x) : 1.0f;
    const float ownerScaleY = std::abs(ls.y) > 1e-4f ? std::abs(ls.y) : 1.0f;
    holder.transform().SetLocalPosition({0, height / ownerScaleY, 0});
    const float unit = width / 120.0f;
    holder.transform().SetLocalScale({unit / ownerScale, unit / ownerScaleY, 1});
    auto& canvas = holder.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
    // Over every character, so a bar is never lost behind the next enemy's helmet.
    canvas.SetSortingOrder(V::kEffectOrder - 100);
    canvas.SetReferenceResolution({120, 24});
    holder.AddComponent<eng::RectTransform>().SetSizeDelta({120, 24});
    eng::Image& frame = eng::CreateImage(holder, "Frame", {{0, 0}, {0, 0}, {120, 24}}, eng::Color::White(),
                                         eng::LoadSprite(kHud + "minibar-frame"));
    frame.SetRaycastTarget(false);
    eng::Image& bar = eng::CreateImage(holder, "HealthBar", {{0, 0}, {6, 6}, {108, 12}}, eng::Color::White(),
                                       eng::LoadSprite(kHud + std::string(fill)));
    bar.SetRaycastTarget(false);
    bar.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 1);
    if (canvasOut) *canvasOut = &canvas;
    return bar;
}

Hud KnightHud(eng::Scene& scene, KnightController& k, bool battle) {
    Hud hud;
    eng::Canvas& canvas = eng::CreateCanvas(scene, "HUD", 10);
    hud.canvas = &canvas;
    hud.root = &canvas.gameObject();
    eng::GameObject& root = canvas.gameObject();
    k.canvas = &canvas;

    // Top left: portrait, level badge, the three bars.
    eng::CreateImage(root, "Portrait", At(100, 100, 144, 144), eng::Color::White(),
                     eng::LoadSprite(kHud + "portrait"))
        .SetRaycastTarget(false);
    k.healthBar = &Bar(root, "healthBar", "health", 400, 60, &k.txtHealth);
    k.energyBar = &Bar(root, "energyBar", "energy", 400, 106, &k.txtEnergy);
    k.expBar = &Bar(root, "expBar", "exp", 400, 152, nullptr);
    eng::Image& badge = eng::CreateImage(root, "LevelBadge", At(160, 160, 58, 58), eng::Color::White(),
                                         eng::LoadSprite(kHud + "level-badge"));
    badge.SetRaycastTarget(false);
    k.txtLevel = &eng::CreateText(badge.gameObject(), "txtLevel", {{0, 0}, {0, 0}, {58, 58}}, "1", 28,
                                  eng::TextAnchor::MiddleCenter);
    k.txtLevel->SetFontStyle(eng::FontStyle::Bold);

    // Top right: coins.
    eng::Image& plate = eng::CreateImage(root, "CoinPlate", At(1640, 80, 234, 61), eng::Color::White(),
                                         eng::LoadSprite(kHud + "coin-plate"));
    plate.SetRaycastTarget(false);
    hud.txtCoin = &eng::CreateText(plate.gameObject(), "txtCoin", {{0, 0}, {64, 0}, {160, 61}}, "0", 34,
                                   eng::TextAnchor::MiddleCenter);
    hud.txtCoin->SetFontStyle(eng::FontStyle::Bold);
    hud.txtCoin->SetShadow({0.17f, 0.11f, 0.08f, 0.8f}, {2, -2});
    if (auto* profile = scene.FindComponent<KnightInfosController>()) {
        eng::Text* coin = hud.txtCoin;
        profile->txtCoin = [coin](std::string_view t) { coin->SetText(t); };
        eng::Text* level = k.txtLevel;
        profile->txtLevel = [level](std::string_view t) { level->SetText(t); };
        eng::Image* exp = k.expBar;
        profile->expBar = [exp](float f) { exp->SetFillAmount(f); };
    }

    // Bottom left: the two held move buttons.
    KnightController* kc = &k;
    eng::Button& left = SpriteButton(root, "btnMoveLeft", kButtons + "btn-MoveLeft", 130, 960, 1, "MoveLeft");
    eng::Button& right =
        SpriteButton(root, "btnMoveRight", kButtons + "btn-MoveRight", 320, 960, 1, "MoveRight");
    left.onPress.AddListener([kc] { kc->OnButtonMoveLeftPressed(); });
    left.onRelease.AddListener([kc] { kc->OnButtonMoveLeftUnPressed(); });
    right.onPress.AddListener([kc] { kc->OnButtonMoveRightPressed(); });
    right.onRelease.AddListener([kc] { kc->OnButtonMoveRightUnPressed(); });
    // A thumb rocking from one arrow onto the other turns him round without lifting.
    left.SetHandsOverOnSlide(true);
    right.SetHandsOverOnSlide(true);

    // Bottom right: jump (the cannon's trigger in cannon mode).
    eng::Button& jump = SpriteButton(root, "btnJump", kButtons + "btn-Jump", 1600, 990, 1, "Jump");
    jump.onPress.AddListener([kc] { kc->OnButtonJumpPressed(); });
    k.btnJump = jump.gameObject().GetComponent<eng::Image>();
    if (!battle) return hud;

    eng::Button& attack = SpriteButton(root, "btnAttack", kButtons + "btn-Attack", 1790, 975, 1, "Attack");
    attack.onPress.AddListener([kc] { kc->OnButtonAttackPressed(); });
    // Above the heads of the foes at the right edge: the HUD never hides the fighting line.
    eng::Button& sw = SpriteButton(root, "btnSwitch", kButtons + "btn-cannon", 1820, 560, 1, "Switch");
    sw.onPress.AddListener([kc] { kc->OnButtonSwitchPressed(); });
    k.btnSwitch = sw.gameObject().GetComponent<eng::Image>();

    // The skill cluster, one row on the ground strip below the fighting line: skills, then
    // boosts and the final skill.
    const float s = 0.75f, row = 1000;
    eng::Button& skill1 = SpriteButton(root, "btnSkill1", kButtons + "btn-Skill1", 760, row, s, "Skill1");
    eng::Button& skill2 = SpriteButton(root, "btnSkill2", kButtons + "btn-Skill2", 880, row, s, "Skill2");
    eng::Button& skill3 = SpriteButton(root, "btnSkill3", kButtons + "btn-Skill3", 1000, row, s, "Skill3");
    eng::Button& speed =
        SpriteButton(root, "btnSpeedBoost", kButtons + "btn-SpeedBoost", 1150, row, s, "SpeedBoost");
    eng::Button& defense =
        SpriteButton(root, "btnDefenseBoost", kButtons + "btn-DefenseBoost", 1270, row, s, "DefenseBoost");
    eng::Button& final = SpriteButton(root, "btnFinal", kButtons + "btn-Final", 1390, row, s, "FinalSkill");
    skill1.onPress.AddListener([kc] { kc->OnButtonSkillPressed(1); });
    skill2.onPress.AddListener([kc] { kc->OnButtonSkillPressed(2); });
    skill3.onPress.AddListener([kc] { kc->OnButtonSkillPressed(3); });
    speed.onPress.AddListener([kc] { kc->OnButtonSpeedBoostPressed(); });
    defense.onPress.AddListener([kc] { kc->OnButtonDefenseBoostPressed(); });
    final.onPress.AddListener([kc] { kc->OnButtonFinalSkillPressed(); });

    // Only the skills and boosts the player owns are shown.
    auto& owned = root.AddComponent<SkillsManager>();
    owned.btnSkill1 = &skill1.gameObject();
    owned.btnBuff = &speed.gameObject();
    owned.btnSkill2 = &skill2.gameObject();
    owned.btnFly = &defense.gameObject();
    owned.btnSkill3 = &skill3.gameObject();
    owned.btnFinal = &final.gameObject();

    k.btnSkill1Disable = &Cover(root, "btnSkill1Disable", skill1);
    k.btnSkill2Disable = &Cover(root, "btnSkill2Disable", skill2);
    k.btnSkill3Disable = &Cover(root, "btnSkill3Disable", skill3);
    k.btnSpeedBoostDisable = &Cover(root, "btnSpeedBoostDisable", speed);
    k.btnDefenseBoostDisable = &Cover(root, "btnDefenseBoostDisable", defense);
    k.btnFinalDisable = &Cover(root, "btnFinalDisable", final);
    k.btnShootDisable = &Cover(root, "btnShootDisable", jump);

    // His second health bar rides above his head.
    k.followHealthBar = &WorldBar(scene, k.gameObject(), 1.25f, 1.1f, "minibar-fill-green");
    return hud;
}

Hints HintBubble(eng::GameObject& hudRoot, float fromTop) {
    Hints out;
    eng::Image& plate = eng::CreateImage(hudRoot, "HintBubble", {{0.5f, 1}, {0, -fromTop}, {1000, 84}},
                                         {0.13f, 0.09f, 0.06f, 0.88f});
    plate.SetRaycastTarget(false);
    eng::Text& t = eng::CreateText(plate.gameObject(), "txtHint", {{0.5f, 0.5f}, {0, 0}, {960, 76}}, "", 40,
                                   eng::TextAnchor::MiddleCenter, {1, 0.96f, 0.85f, 1});
    t.SetFontStyle(eng::FontStyle::Bold);
    t.SetRaycastTarget(false);
    plate.gameObject().SetActive(false);
    out.bubble = &plate.gameObject();
    out.text = &t;
    return out;
}

void KeyLabelsOn(eng::GameObject& hudRoot) { hudRoot.AddComponent<KeyLabels>(); }

namespace {

// "Leave this level?" over the pause panel: Leave goes, Stay (and Back) goes back to it.
eng::GameObject& LeaveConfirm(eng::GameObject& paused, LevelManager* m) {
    const std::string panels = "Graphic/UI/Panels/";
    eng::RectTransform& holder = eng::CreateUiObject(paused, "confirmLeave");
    eng::GameObject& ask = holder.gameObject();
    eng::Image& dim = eng::CreateImage(ask, "dim", {}, {1, 1, 1, 0.6f}, eng::LoadSprite(panels + "dim"));
    dim.rectTransform()->Stretch();
    eng::Image& panel = eng::CreateImage(ask, "panel", {{0.5f, 0.5f}, {0, 0}, {700, 380}},
                                         eng::Color::White(), eng::LoadSprite(panels + "panel-notify"));
    eng::Text& text = eng::CreateText(panel.gameObject(), "text", {{0.5f, 1}, {0, -130}, {620, 170}},
                                      "Leave this level?\nThe battle so far is lost.", 40,
                                      eng::TextAnchor::MiddleCenter, {0.17f, 0.11f, 0.08f, 1});
    text.SetFontStyle(eng::FontStyle::Bold);
    eng::Button& leave =
        eng::CreateButton(panel.gameObject(), "btnConfirmLeave", {{0.5f, 0}, {-150, 80}, {260, 84}},
                          eng::Color::White(), eng::LoadSprite(kButtons + "btn-Wide-red"), "Leave");
    leave.onClick.AddListener([m] { m->OnButtonExitPressed(); });
    eng::Button& stay =
        eng::CreateButton(panel.gameObject(), "btnStay", {{0.5f, 0}, {150, 80}, {260, 84}},
                          eng::Color::White(), eng::LoadSprite(kButtons + "btn-Wide-green"), "Stay");
    eng::GameObject* self = &ask;
    stay.onClick.AddListener([self] { self->SetActive(false); });
    auto& scope = ask.AddComponent<eng::FocusScope>();
    scope.priority = 1;
    scope.back = {&stay};
    eng::Button* keep = &stay;
    scope.initial = [keep] { return keep; };
    ask.SetActive(false);
    return ask;
}

}  // namespace

Pause PausePanel(eng::GameObject& panelsRoot, eng::GameObject& hudRoot, LevelManager& lm, SoundManager* sound,
                 bool withExit) {
    const std::string panels = "Graphic/UI/Panels/";
    Pause out;
    LevelManager* m = &lm;
    eng::Button& pause =
        eng::CreateButton(hudRoot, "btnPause", {{0, 0}, {1785, 945}, {110, 110}}, eng::Color::White(),
                          eng::LoadSprite(kButtons + "btn-Pause"), {}, "Pause");
    pause.onClick.AddListener([m] { m->OnButtonPausePressed(); });
    out.button = &pause;

    eng::RectTransform& holder = eng::CreateUiObject(panelsRoot, "pauseBackground");
    eng::GameObject& paused = holder.gameObject();
    eng::Image& dim = eng::CreateImage(paused, "dim", {}, {1, 1, 1, 0.85f}, eng::LoadSprite(panels + "dim"));
    dim.rectTransform()->Stretch();
    eng::Image& panel = eng::CreateImage(paused, "panel", {{0.5f, 0.5f}, {0, 0}, {800, 800}},
                                         eng::Color::White(), eng::LoadSprite(panels + "panel-pause"));
    eng::GameObject& p = panel.gameObject();
    eng::Text& title = eng::CreateText(p, "title", {{0.5f, 1}, {0, -80}, {600, 100}}, "Paused", 64,
                                       eng::TextAnchor::MiddleCenter);
    title.SetFontStyle(eng::FontStyle::Bold);
    title.SetShadow({0.17f, 0.11f, 0.08f, 0.8f}, {3, -3});
    auto slider = [&](const char* name, const char* icon, float y) {
        eng::CreateImage(p, icon, {{0.5f, 0.5f}, {-260, y}, {90, 90}}, eng::Color::White(),
                         eng::LoadSprite(std::string("Graphic/UI/Icons/") + icon))
            .SetRaycastTarget(false);
        eng::Slider& sl = eng::CreateSlider(p, name, {{0.5f, 0.5f}, {40, y}, {400, 30}}, 0.5f);
        if (auto* bg = sl.gameObject().FindChild("Background"))
            if (auto* img = bg->GetComponent<eng::Image>())
                img->SetSprite(eng::LoadSprite(panels + "slider-track"));
        if (sl.fillRect())
            if (auto* img = sl.fillRect()->gameObject().GetComponent<eng::Image>())
                img->SetSprite(eng::LoadSprite(panels + "slider-fill"));
        if (sl.handleRect())
            if (auto* img = sl.handleRect()->gameObject().GetComponent<eng::Image>())
                img->SetSprite(eng::LoadSprite(panels + "slider-knob"));
        return &sl;
    };
    out.music = slider("sliderMusic", "music", 140);
    out.sfx = slider("sliderSFX", "sound", 30);
    if (sound) {
        sound->sliderMusic = out.music;
        sound->sliderSFX = out.sfx;
    }
    auto panelButton = [&](const char* name, const char* sprite, float x) {
        return &eng::CreateButton(p, name, {{0.5f, 0.5f}, {x, -120}, {130, 130}}, eng::Color::White(),
                                  eng::LoadSprite(kButtons + sprite));
    };
    auto wideButton = [&](const char* name, const char* sprite, const char* label, float x) {
        return &eng::CreateButton(p, name, {{0.5f, 0.5f}, {x, -270}, {260, 84}}, eng::Color::White(),
                                  eng::LoadSprite(kButtons + sprite), label);
    };
    out.resume = panelButton("btnResume", "btn-Resume", withExit ? -110 : 0);
    out.resume->onClick.AddListener([m] { m->OnButtonResumePressed(); });
    if (withExit) {
        out.exit = panelButton("btnExit", "btn-Exit", 110);
        // Leaving throws the battle away: one more press says it is meant.
        eng::GameObject& confirm = LeaveConfirm(paused, m);
        eng::GameObject* ask = &confirm;
        out.exit->onClick.AddListener([ask] { ask->SetActive(true); });
        out.resume->onClick.AddListener([ask] { ask->SetActive(false); });
    }
    // The settings screen hooks itself to this button when it is built.
    out.settings = wideButton("btnSettings", "btn-Wide-wood", "Settings", withExit ? 0 : -150);
    if (!withExit) {
        out.quit = wideButton("btnQuit", "btn-Wide-red", "Quit", 150);
        out.quit->onClick.AddListener([m] { m->OnButtonQuitPressed(); });
    }
    auto& scope = paused.AddComponent<eng::FocusScope>();
    scope.back = {out.resume};
    eng::Button* resume = out.resume;
    scope.initial = [resume] { return resume; };
    paused.SetActive(false);
    lm.pauseBackground = &paused;
    out.panel = &paused;
    return out;
}

}  // namespace SceneCommon
