/*
 * Builds the pieces that scenes have in common: camera, backdrop, ground, managers and services.
 * Each function creates its objects straight in the given scene, with most positions, depths and
 * draw orders taken from SceneValues. The drawn ground strip and the ground's collider come from
 * separate functions and line up only because both are placed from kGroundY. The level manager,
 * sound manager and reward manager are handed to LevelLinks once their own fields are set.
 */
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

// A layer of three tiles side by side, so the strip covers the field wherever the camera goes.
// `pivotY` is the strip's pivot in pixels from its top edge, at its horizontal centre.
eng::GameObject& TiledLayer(eng::Scene& s, const char* name, const std::string& sprite, float y, float z,
                            int order, float pivotY) {
    eng::GameObject& layer = s.CreateObject(name);
    layer.transform().SetPosition({0, y, z});
    // Tiles stand at -kTileWidth, 0 and +kTileWidth and are numbered from 0, as in "Far0" to
    // "Far2". The pivot's kTileWidth * 50 is half a tile in pixels, which takes 100 pixels to a
    // unit; other art sizes would need another factor.
    for (int i = -1; i <= 1; ++i)
        SpriteObject(s, std::string(name) + std::to_string(i + 1), &layer, sprite, {i * V::kTileWidth, 0, 0},
                     order, 1.0f, {V::kTileWidth * 50, pivotY});
    return layer;
}

}  // namespace

// `xMax` is half the horizontal range: 5 lets the camera go from -5 to 5, and a negative value
// would put the minimum above the maximum. The lower limit is 0, the height at which the camera
// starts.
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

// `theme` names a folder under Graphic/Backgrounds that must hold sky, far, mid and ground. The
// cloud pictures lie outside it and serve every theme.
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
    // Three pictures fill five places, at different scales where one repeats. The spots reach from
    // -15 to 16, so clouds also stand to either side of the starting view.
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
    // The pivot lies 40 pixels below the picture's top, so at 100 pixels to a unit 0.4 units of
    // art rise above kGroundY, the line the knight walks on.
    TiledLayer(scene, "GroundStrip", b + "ground", V::kGroundY, 0, V::kGroundOrder, 40);

    auto& parallax = scene.CreateObject("Parallax").AddComponent<ParallaxController>();
    parallax.smoothing = V::kParallaxSmoothing;
    // The ground strip is not in this list: it has to stay where the collider from Ground is,
    // while these four layers are moved by the parallax.
    parallax.backgrounds = {&sky.transform(), &clouds.transform(), &far.transform(), &mid.transform()};
}

eng::GameObject& Ground(eng::Scene& scene) {
    eng::GameObject& g = scene.CreateObject("Ground");
    g.SetTag("Ground");
    // Lowered by half the thickness so that the box's top face lies at kGroundY: a thickness of 2
    // puts the centre 1 below it. Changing the thickness therefore leaves the walking surface
    // where it is.
    g.transform().SetPosition({0, V::kGroundY - V::kGroundThickness * 0.5f, 0});
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{V::kGroundHalfWidth * 2, V::kGroundThickness});
    // The field's physics rules come with the field.
    auto& physics = scene.GetSystem<eng::PhysicsWorld>();
    // Switches off collisions for each listed pair of layers in this scene's physics world. A
    // scene that does not call Ground does not get these rules from here.
    for (const V::LayerPair& apart : V::kLayersApart) physics.SetLayersCollide(apart.a, apart.b, false);
    return g;
}

void Managers(eng::Scene& scene, int level) {
    scene.CreateObject("Constants").AddComponent<Constants>();
    scene.CreateObject("KnightInfos").AddComponent<KnightInfosController>();
    auto& lm = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    // Set before the link, so LevelLinks receives a manager that already knows its level.
    lm.level = level;
    LevelLinks::Link(lm);

    eng::GameObject& sound = scene.CreateObject("SoundManager");
    auto& sm = sound.AddComponent<SoundManager>();
    // Music and effects have a source each, so looping applies to the music alone. Both sources
    // and the clips are in place before the link below.
    sm.musicSource = &scene.CreateObject("Music", &sound).AddComponent<eng::AudioSource>();
    sm.musicSource->SetLoop(true);
    sm.sfxSource = &scene.CreateObject("Sfx", &sound).AddComponent<eng::AudioSource>();
    sm.TakeClipsFrom(eng::SoundBank::Shared());
    LevelLinks::Link(sm);
}

// `kingdom` picks the variant: coin rewards, a banner and the save notice in the bottom band, or
// else interstitials and the notice under the bars. A scene gets a banner manager or an
// interstitial manager, never both from one call.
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

}  // namespace SceneCommon
