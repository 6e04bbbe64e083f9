#include "game/scenes/KingdomScene.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/knight/CameraFollow.h"
#include "game/knight/KnightController.h"
#include "game/level/BirdController.h"
#include "game/level/GatesController.h"
#include "game/level/HouseController.h"
#include "game/level/LevelManager.h"
#include "game/menus/DoorPrompt.h"
#include "game/menus/FirstHints.h"
#include "game/menus/KeyLabels.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ShopScreens.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "game/services/RewardManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreenLayout.h"

namespace KingdomScene {
namespace {

namespace V = SceneValues;
using ScenePieces::SpriteObject;

// A shop, the skill hall, the trophies or the map over the kingdom.
bool AScreenIsOpen() {
    const MenuManager* m = MenuManager::Instance;
    if (!m) return false;
    for (const eng::GameObject* g : {m->imgPet, m->imgShop, m->imgSkill, m->imgTrophy, m->imgLevel})
        if (g && g->activeSelf()) return true;
    return false;
}

// The buildings along the road, west to east, with the place each reports to the menu.
struct BuildingSpot {
    const char* rig;
    const char* name;
    const char* place;
    float x;
    // Picks the controller in Building: true gives a GatesController with an animator, false a
    // HouseController that gets separate open and closed door parts.
    bool gate;
};
constexpr BuildingSpot kBuildings[] = {
    {"kingdom-armory", "Armory", "Shop", -16, false},
    {"kingdom-petshop", "PetShop", "Pet", -8, false},
    {"kingdom-battlegate", "BattleGate", "Battle", 0, true},
    {"kingdom-skillhall", "SkillHall", "Skill", 8, false},
    {"kingdom-trophyhall", "TrophyHall", "Trophy", 16, false},
};

// Scenery between and behind the buildings.
struct Prop {
    // Serves twice, as the object's name and as the file name under Graphic/Kingdom/, so props
    // sharing a picture also share a name.
    const char* sprite;
    eng::Vec2 pivotPx;  // the art's pivot, near the foot
    float x;
    float dy;  // below (negative) or above the ground line
    float scale;
    int order;  // relative to the scenery band; above the buildings when > 1000
};
constexpr Prop kProps[] = {
    {"tree-pine", {96, 370}, -21.5f, 0, 1.0f, 0},   {"house-2", {200, 400}, -12.0f, 0.05f, 0.7f, 1},
    {"tree-oak", {140, 310}, -11.2f, 0, 0.9f, 2},   {"lamp", {30, 230}, -4.2f, 0, 0.8f, 1100},
    {"well", {90, 200}, -4.0f + 8.0f, 0, 0.8f, 3},  {"tree-oak", {140, 310}, 4.3f, 0, 1.1f, 2},
    {"house-1", {260, 450}, 12.0f, 0.05f, 0.6f, 1}, {"lamp", {30, 230}, 11.8f + 0.5f, 0, 0.8f, 1100},
    {"tree-pine", {96, 370}, 21.0f, 0, 1.1f, 0},    {"fence", {130, 80}, -19.0f, 0, 0.9f, 1050},
    {"fence", {130, 80}, 19.5f, 0, 0.9f, 1050},     {"bush", {90, 86}, -13.6f, 0, 0.8f, 1060},
    {"bush", {90, 86}, 2.8f, 0, 0.7f, 1060},        {"bush", {90, 86}, 13.8f, 0, 0.8f, 1060},
    {"banner-pole", {8, 330}, -2.6f, 0, 0.8f, 4},   {"banner-pole", {8, 330}, 2.6f, 0, 0.8f, 4},
};

// Builds the rig, moves it to its spot on the ground line, adds the trigger and wires the
// controller. The controller finds nothing by itself here: the parts it switches are looked up in
// the rig by name and given to it, so a renamed part in the rig data must be renamed here too.
void Building(eng::Scene& s, const BuildingSpot& b) {
    eng::GameObject& g = ScenePieces::Rig(s, b.rig, nullptr);
    g.SetName(b.name);
    g.transform().SetPosition({b.x, V::kGroundY, 0});
    ScenePieces::ShiftSorting(g, V::kBuildingOrder);
    // The doorway is where the knight must stand for the building to open.
    g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.8f, 2.2f}, eng::Vec2{0, 1.1f}).SetTrigger(true);
    if (b.gate) {
        // The gate gets its movement from the "gate" animator, so no door parts are passed on,
        // just the two signs.
        auto& gc = g.AddComponent<GatesController>();
        gc.anim = &SceneAnimators::Attach(g, "gate");
        gc.signOpen = ScenePieces::Part(g, "signOpen");
        gc.signClose = ScenePieces::Part(g, "signClose");
        gc.place = b.place;
    } else {
        auto& hc = g.AddComponent<HouseController>();
        hc.doorOpen = ScenePieces::Part(g, "doorOpen");
        hc.doorClose = ScenePieces::Part(g, "doorClose");
        hc.signOpen = ScenePieces::Part(g, "signOpen");
        hc.signClose = ScenePieces::Part(g, "signClose");
        hc.place = b.place;
    }
}

void Bird(eng::Scene& s, int n, float x, float facing, float speed) {
    // Birds sort 50 below the scenery band's base, while the lowest prop order is 0, so they pass
    // behind the props.
    eng::GameObject& g = SpriteObject(s, "Bird" + std::to_string(n), nullptr, "Graphic/Kingdom/bird-1",
                                      {x, 1.0f, 0}, V::kSceneryOrder - 50);
    // Facing is 1 or -1 and goes into the x scale alone: -1 gives -0.6, which mirrors the picture
    // without changing its size.
    g.transform().SetLocalScale({0.6f * facing, 0.6f, 1});
    auto& bc = g.AddComponent<BirdController>();
    bc.anim = &SceneAnimators::Attach(g, "bird");
    bc.speed = speed;
}

// Walking, the doors and the stage map, for a player new to the kingdom; and at every door,
// what it is and how to go in.
void KingdomHints(eng::GameObject& hudRoot, KnightController& knight, eng::GameObject& enterCover) {
    using K = eng::UiLayout::Kind;
    ScreenLayout door =
        ScreenLayout::Under("door-prompt", hudRoot, {{"DoorPrompt", K::Object}, {"txtDoor", K::Text}});
    auto& prompt = hudRoot.AddComponent<DoorPrompt>();
    prompt.plate = &door.Object("DoorPrompt");
    prompt.text = &door.Text("txtDoor");
    prompt.enterCover = &enterCover;

    // Over the kingdom's screens too: the stage map's hint is read on the map.
    eng::Canvas& above = eng::CreateCanvas(hudRoot.scene(), "HintsCanvas", 45);
    SceneCommon::Hints bubble = SceneCommon::HintBubble(above.gameObject());
    auto& hints = above.gameObject().AddComponent<FirstHints>();
    hints.bubble = bubble.bubble;
    hints.text = bubble.text;
    KnightController* k = &knight;
    auto always = [] { return true; };
    auto inScreen = AScreenIsOpen;
    auto mapOpen = [] {
        return MenuManager::Instance && MenuManager::Instance->imgLevel &&
               MenuManager::Instance->imgLevel->activeSelf();
    };
    hints.hints = {
        {"move", "Walk with {MoveLeft} and {MoveRight}", "Hold the arrows to walk", always,
         [k] { return k->isRunning; }},
        {"enter", "Walk to a door and press {Enter} to go in", "Walk to a door and tap the door button",
         always, inScreen},
        {"map", "Pick a level with the arrows, {NavPress} to fight", "Tap a level to fight", mapOpen,
         [mapOpen] { return !mapOpen(); }},
    };
}

}  // namespace

void Build(eng::Scene& scene) {
    SceneCommon::Managers(scene, 0);
    SceneCommon::Services(scene, true);
    eng::GameObject& cam = SceneCommon::Camera(scene, V::kKingdomCameraXMax, V::kLevelCameraYMax);
    SceneCommon::Backdrop(scene, "Kingdom");
    SceneCommon::Ground(scene);

    for (const Prop& p : kProps)
        SpriteObject(scene, p.sprite, nullptr, std::string("Graphic/Kingdom/") + p.sprite,
                     {p.x, V::kGroundY + p.dy, 0}, V::kSceneryOrder + p.order, p.scale, p.pivotPx);
    for (const BuildingSpot& b : kBuildings) Building(scene, b);
    Bird(scene, 1, -10, 1, 1.2f);
    Bird(scene, 2, 6, -1, 0.9f);
    Bird(scene, 3, 20, 1, 1.5f);

    KnightController& knight = SceneCommon::Knight(scene, -3.0f, V::kKingdomLimitX);
    SceneCommon::Emotions(scene, knight);
    SceneCommon::Pets(scene, knight, -4.2f);
    cam.GetComponent<CameraFollow>()->target = &knight.transform();
    cam.transform().SetPosition({-3.0f, 0, V::kCameraZ});
    SceneCommon::Hud hud = SceneCommon::KnightHud(scene, knight, false);

    using K = eng::UiLayout::Kind;
    // The enter button, covered while the knight stands at no building; the main menu takes
    // both over when it is in the scene.
    ScreenLayout hudExtras =
        ScreenLayout::Under("kingdom-hud", *hud.root, {{"btnEnter", K::Button}, {"btnDisable", K::Image}});
    // The main menu takes the enter button and its cover; its screens and the shops go on its
    // canvas.
    MenuScreens::Kingdom menus =
        MenuScreens::BuildKingdom(scene, hudExtras.Button("btnEnter"), hudExtras.Object("btnDisable"));
    if (menus.root) ShopScreens::Build(scene, *menus.root, menus.menu);

    // Pause: the sound sliders live here too, and resuming saves them.
    eng::Canvas& panels = eng::CreateCanvas(scene, "Panels", 20);
    if (auto* lm = scene.FindComponent<LevelManager>())
        SceneCommon::PausePanel(panels.gameObject(), *hud.root, *lm, scene.FindComponent<SoundManager>(),
                                false);

    // The rewarded video's coin offer: a button that comes now and then, and its question.
    if (auto* reward = scene.FindComponent<RewardManager>()) {
        RewardManager* r = reward;
        ScreenLayout button =
            ScreenLayout::Under("coin-offer-button", *hud.root, {{"btnGetCoins", K::Button}});
        eng::Button& get = button.Button("btnGetCoins");
        get.onClick.AddListener([r] { r->OnButtonGetCoinsPressed(); });
        reward->btnGetCoins = &get.gameObject();

        ScreenLayout offer = ScreenLayout::Under("coin-offer", panels.gameObject(),
                                                 {{"imgWatchAdBG", K::Object},
                                                  {"text", K::Text},
                                                  {"btnWatch", K::Button},
                                                  {"btnCancel", K::Button}});
        eng::Text& ask = offer.Text("text");
        ask.SetText(ScreenLayout::Fill(ask.text(), "{coins}", std::to_string(RewardManager::kRewardCoins)));
        eng::Button& watch = offer.Button("btnWatch");
        watch.onClick.AddListener([r] { r->OnButtonWatchAdPressed(); });
        eng::Button& cancel = offer.Button("btnCancel");
        cancel.onClick.AddListener([r] { r->OnButtonCancelPressed(); });
        eng::GameObject& question = offer.Object("imgWatchAdBG");
        auto& scope = question.AddComponent<eng::FocusScope>();
        scope.priority = 2;
        scope.back = {&cancel};
        reward->imgWatchAdBG = &question;
    }
    KingdomHints(*hud.root, knight, hudExtras.Object("btnDisable"));
    SceneCommon::KeyLabelsOn(*hud.root).hideWhile = AScreenIsOpen;
    eng::FocusNavigator::Install(scene);
    // Hidden animators would otherwise size their buffers when first shown.
    std::vector<eng::Animator*> animators;
    scene.FindComponents(animators);
    for (eng::Animator* a : animators) a->Prepare();
}

}  // namespace KingdomScene
