#include "game/scenes/LevelScene.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/knight/CameraFollow.h"
#include "game/knight/KnightController.h"
#include "game/knight/LevelUpShow.h"
#include "game/level/BarrelController.h"
#include "game/level/CastleController.h"
#include "game/level/CastleWarnings.h"
#include "game/level/EnemiesManager.h"
#include "game/level/FireworkController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/PigController.h"
#include "game/level/PrincessController.h"
#include "game/level/SelfDisable.h"
#include "game/level/SpawnerController.h"
#include "game/level/WageManager.h"
#include "game/menus/FirstHints.h"
#include "game/menus/KeyLabels.h"
#include "game/menus/LevelSceneLoader.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/StarsController.h"
#include "game/menus/WinEarnings.h"
#include "game/scenes/BannerRibbon.h"
#include "game/scenes/EnemyBuilder.h"
#include "game/scenes/LevelLinks.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "game/scenes/Templates.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreenLayout.h"

namespace LevelScene {
namespace {

namespace V = SceneValues;
using ScenePieces::SpriteObject;

// Takes the settings by value so the preset can be given its sorting order here and then moved
// into the component. The object stays inactive, so the effect waits until the holder of the
// pointer switches it on.
eng::GameObject& Particles(eng::Scene& s, const char* name, eng::GameObject* parent,
                           eng::ParticleSettings settings, eng::Vec3 at, int order) {
    eng::GameObject& g = s.CreateObject(name, parent);
    g.transform().SetLocalPosition(at);
    settings.sortingOrder = order;
    g.AddComponent<eng::ParticleSystem>(std::move(settings));
    g.SetActive(false);
    return g;
}

// The hearts and tears are children of the princess and so travel with her. Both sort 20 above her
// band to show in front of her parts.
eng::GameObject& Princess(eng::Scene& s) {
    eng::GameObject& p = ScenePieces::Rig(s, "princess", nullptr);
    p.SetName("Princess");
    p.transform().SetPosition({0, V::kGroundY + V::kPrincessLift, 0});
    ScenePieces::ShiftSorting(p, V::kPrincessOrder);
    SceneAnimators::Attach(p, "princess");
    auto& pc = p.AddComponent<PrincessController>();
    pc.speed = 0.8f;
    pc.heartsPS =
        &Particles(s, "heartsPS", &p, eng::ParticlePresets::Hearts(), {0, 0.6f, 0}, V::kPrincessOrder + 20);
    pc.tearsPS =
        &Particles(s, "tearsPS", &p, eng::ParticlePresets::Tears(), {0.1f, 0.9f, 0}, V::kPrincessOrder + 20);
    return p;
}

// Takes the princess because the castle's controller keeps a pointer to her; she has to be built
// first.
CastleController& Castle(eng::Scene& s, eng::GameObject& princess) {
    eng::GameObject& c = ScenePieces::Rig(s, "castle", nullptr);
    c.SetName("Castle");
    c.SetTag("Castle");
    c.transform().SetPosition({0, V::kGroundY, 0});
    c.transform().SetLocalScale({V::kCastleScale, V::kCastleScale, 1});
    ScenePieces::ShiftSorting(c, V::kCastleOrder);
    // The front wall, from the ground up to the walkway (330 px), where enemies stop and strike.
    c.AddComponent<eng::BoxCollider2D>(eng::Vec2{5.2f, 3.3f}, eng::Vec2{0, 1.65f}).SetTrigger(true);
    auto& cc = c.AddComponent<CastleController>();
    cc.princess = &princess;
    // An out parameter: WorldBar returns the bar's fill and passes its canvas back here. It starts
    // as null, so the check below leaves the controller's canvas null if none was given.
    eng::Canvas* canvas = nullptr;
    cc.healthBar = &SceneCommon::WorldBar(s, c, 4.95f, 1.8f, "minibar-fill-green", &canvas);
    cc.canvas = canvas ? &canvas->gameObject() : nullptr;
    return cc;
}

// Builds the pig with everything a supply run uses: the rocket on its back, the barrel, and the
// two pickups. The rocket is the pig's child, while the barrel and pickups stand at the top of the
// scene, so they do not move along when the pig runs on.
eng::GameObject& Pig(eng::Scene& s) {
    eng::GameObject& pig = ScenePieces::Rig(s, "pig", nullptr);
    pig.SetName("Pig");
    pig.transform().SetPosition({18, V::kPigY, 0});
    ScenePieces::ShiftSorting(pig, V::kPigOrder);
    SceneAnimators::Attach(pig, "pig");
    auto& pc = pig.AddComponent<PigController>();
    // The controller gets the same height the pig was placed at above; the two must agree or the
    // pig would shift when its controller uses it.
    pc.posY = V::kPigY;
    pc.speed = 6;
    pc.dummyBarrel = ScenePieces::Part(pig, "dummyBarrel");

    // The firework rides where the barrel does and falls spinning when let off.
    eng::GameObject& fw = SpriteObject(s, "fireWork", &pig, "Graphic/Effects/firework-rocket", {0, 1.0f, 0},
                                       V::kPigOrder + 10, 1.0f, {20, 62});
    auto& fwBody = fw.AddComponent<eng::Rigidbody2D>();
    // Without gravity the rocket's body stays put on the pig instead of dropping as soon as it is
    // shown.
    fwBody.SetGravityScale(0);
    fw.AddComponent<FireworkController>();
    fw.SetActive(false);
    pc.fireWork = &fw;

    // The barrel it drops, and what the barrel leaves behind.
    auto supply = [&](const char* name, const char* tag, const char* sprite) {
        // Makes one pickup with no parent, resting at the height SelfDisable uses as its ground.
        // The tag tells the two kinds apart on contact, and the trigger box lets the knight
        // overlap a pickup without being blocked. The scene owns the object, so the returned
        // pointer is not for deleting.
        eng::GameObject& g =
            SpriteObject(s, name, nullptr, sprite, {0, SelfDisable::kGroundY, 0}, V::kEffectOrder - 20, 0.7f);
        g.SetTag(tag);
        g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1.0f, 1.0f}).SetTrigger(true);
        g.AddComponent<SelfDisable>().disableDuration = 10;
        g.SetActive(false);
        return &g;
    };
    // Whole, then in two halves that fly apart when it breaks.
    // The barrel takes the scale of the one on the pig's back (1 under the pig's 0.6), so its
    // pictures carry the pig's scale themselves.
    eng::GameObject& barrel = s.CreateObject("Barrel");
    // Scales the pictures and the collider alike, because the barrel object itself is left at 1.
    // At 0.6 the box below comes to 0.504 by 0.576 units, matching the drawn barrel.
    const float k = V::kPigScale;
    // The whole barrel is the one picture left on; the halves sit at the same spot, hidden, so the
    // switch on breaking shows no jump.
    SpriteObject(s, "whole", &barrel, "Graphic/Items/barrel", {}, V::kPigOrder + 12, k);
    SpriteObject(s, "brokenLeft", &barrel, "Graphic/Items/barrel-broken-left", {}, V::kPigOrder + 12, k)
        .SetActive(false);
    SpriteObject(s, "brokenRight", &barrel, "Graphic/Items/barrel-broken-right", {}, V::kPigOrder + 12, k)
        .SetActive(false);
    barrel.AddComponent<eng::Rigidbody2D>().SetMass(0.5f);
    // It breaks on the ground: dropped on the knight it falls through him rather than ride his
    // helmet.
    barrel.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.84f * k, 0.96f * k}).SetLayer(V::kPickupsLayer);
    auto& bc = barrel.AddComponent<BarrelController>();
    bc.anim = &SceneAnimators::Attach(barrel, "barrel");
    bc.health = supply("HealthSupply", "Health", "Graphic/Items/supply-heart");
    bc.coins = supply("CoinsSupply", "Coins", "Graphic/Items/coin-bag");
    barrel.SetActive(false);
    pc.barrel = &barrel;

    // A pig shown at the start would run at once; it waits for its first supply wave.
    pig.SetActive(false);
    return pig;
}

struct Panels {
    eng::Text* txtWage = nullptr;
    int sortingOrder = 0;
};

using K = eng::UiLayout::Kind;

constexpr int kLastMapLevel = LevelData::kMaxLevel;

Panels LevelPanels(eng::Scene& s, LevelManager& lm, SoundManager* sound, int level,
                   eng::GameObject& hudRoot) {
    Panels out;
    ScreenLayout banners = ScreenLayout::OnCanvas("level-banners", s,
                                                  {{"WaveRibbon", K::Image},
                                                   {"txtWage", K::Text},
                                                   {"startBackground", K::Image},
                                                   {"txtLevelName", K::Text}});
    eng::GameObject& root = banners.root();
    out.sortingOrder = banners.canvas()->sortingOrder();
    LevelManager* m = &lm;
    lm.uiBackground = &hudRoot;
    // Neither the controls nor the panels answer while a full-screen ad lies over them.
    lm.inputUnderAds = {&hudRoot.AddComponent<eng::CanvasGroup>(), &root.AddComponent<eng::CanvasGroup>()};

    // The wave banner: its text object is what the sequencer shows and hides, and the ribbon
    // shows only while its text does.
    out.txtWage = &banners.Text("txtWage");
    banners.Object("WaveRibbon").AddComponent<BannerRibbon>().text = &out.txtWage->gameObject();
    eng::Text& name = banners.Text("txtLevelName");
    name.SetText(ScreenLayout::Fill(name.text(), "{level}", std::to_string(level)));
    lm.startBackground = &banners.Object("startBackground");

    SceneCommon::PausePanel(root, hudRoot, lm, sound, true);

    // Win: the stars come in one by one, then the two buttons.
    ScreenLayout win = ScreenLayout::Under("level-win", root,
                                           {{"imgWin", K::Object},
                                            {"stars", K::Object},
                                            {"btnToKingDom", K::Button},
                                            {"btnRetry", K::Button},
                                            {"btnNext", K::Button},
                                            {"txtCoinsEarned", K::Text},
                                            {"txtExpEarned", K::Text}});
    eng::GameObject& won = win.Object("imgWin");
    eng::GameObject& stars = win.Object("stars");
    stars.AddComponent<StarsController>().animator = &SceneAnimators::Attach(stars, "stars");
    eng::Button& home = win.Button("btnToKingDom");
    home.onClick.AddListener([] { GoToLevelScene(0); });
    eng::Button& retry = win.Button("btnRetry");
    retry.onClick.AddListener([level] { GoToLevelScene(level); });
    // One press on to the next map level, which the win has just opened; the last level's
    // stays hidden.
    eng::Button* next = nullptr;
    if (level < kLastMapLevel) {
        next = &win.Button("btnNext");
        next->onClick.AddListener([level] { GoToLevelScene(level + 1); });
        lm.btnNext = &next->gameObject();
    }
    // What the level brought in counts up while the buttons are on their way.
    auto& earnings = root.AddComponent<WinEarnings>();
    earnings.panel = &won;
    earnings.txtCoins = &win.Text("txtCoinsEarned");
    earnings.txtExp = &win.Text("txtExpEarned");
    // Keys: Back leads home once the buttons are up.
    auto& winScope = won.AddComponent<eng::FocusScope>();
    winScope.back = {&home};
    // The highlight waits on what a winner most likely wants: on to the next level.
    eng::Button* afterWin = next ? next : &retry;
    winScope.initial = [afterWin] { return afterWin; };
    lm.imgWin = &won;
    lm.btnToKingDom = &home.gameObject();
    lm.btnRetry = &retry.gameObject();

    // Lose: the revive offer, the way back alone or beside the offer, and the same level again
    // from its start beside either way home.
    ScreenLayout lose = ScreenLayout::Under("level-lose", root,
                                            {{"imgLose", K::Object},
                                             {"imgWatchAd", K::Object},
                                             {"btnWatchAd", K::Button},
                                             {"btnToKingDomUpper", K::Button},
                                             {"btnToKingDomLower", K::Button},
                                             {"btnRetryUpper", K::Button},
                                             {"btnRetryLower", K::Button},
                                             {"txtLostBy", K::Text}});
    eng::GameObject& lost = lose.Object("imgLose");
    eng::Button& watch = lose.Button("btnWatchAd");
    watch.onClick.AddListener([m] { m->OnButtonWatchAdPressed(); });
    eng::Button& upper = lose.Button("btnToKingDomUpper");
    upper.onClick.AddListener([] { GoToLevelScene(0); });
    eng::Button& lower = lose.Button("btnToKingDomLower");
    lower.onClick.AddListener([] { GoToLevelScene(0); });
    eng::Button& retryUpper = lose.Button("btnRetryUpper");
    eng::Button& retryLower = lose.Button("btnRetryLower");
    for (eng::Button* b : {&retryUpper, &retryLower})
        b->onClick.AddListener([level] { GoToLevelScene(level); });
    lm.btnRetryUpper = &retryUpper.gameObject();
    lm.btnRetryLower = &retryLower.gameObject();
    auto& loseScope = lost.AddComponent<eng::FocusScope>();
    loseScope.back = {&upper, &lower};
    // After a loss the highlight waits on trying again.
    eng::Button* again[] = {&retryUpper, &retryLower};
    loseScope.initial = [again]() -> eng::Selectable* {
        for (eng::Button* b : again)
            if (b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    };
    lm.imgLose = &lost;
    lm.imgWatchAd = &lose.Object("imgWatchAd");
    lm.btnWatchAd = &watch.gameObject();
    lm.btnToKingDomUpper = &upper.gameObject();
    lm.btnToKingDomLower = &lower.gameObject();
    lm.txtLostBy = &lose.Text("txtLostBy");
    return out;
}

// The castle's danger in sight wherever the knight is: its bar on the HUD beside a tower,
// and an arrow at either edge of the screen.
void CastleAlarms(eng::Scene& s, eng::GameObject& hudRoot, CastleController& castle, eng::GameObject& cam) {
    ScreenLayout ui = ScreenLayout::Under("castle-alarms", hudRoot,
                                          {{"CastleBar", K::Object},
                                           {"fill", K::Image},
                                           {"CastleAlertLeft", K::Object},
                                           {"CastleAlertRight", K::Object}});
    auto& w = hudRoot.AddComponent<CastleWarnings>();
    LevelLinks::Link(w);
    w.worldBar = castle.healthBar;
    w.hudBar = &ui.Image("fill");
    w.hudBarFrame = &ui.Object("CastleBar");
    w.camera = &cam.transform();
    w.viewHalfHeight = V::kOrthographicSize;
    w.markerLeft = &ui.Object("CastleAlertLeft");
    w.markerRight = &ui.Object("CastleAlertRight");
    (void)s;
}

// A level gained in battle: a burst of light on the knight and the badge swelling.
void LevelUpCheer(eng::Scene& s, KnightController& knight, eng::GameObject& hudRoot) {
    eng::ParticleSettings burst = eng::ParticlePresets::Sparks();
    burst.bursts = {{0, 40, 1, 0}};
    burst.maxParticles = 48;
    burst.startLifetime = {0.6f, 1.0f};
    burst.startSpeed = {2.5f, 5.0f};
    burst.startSize = {0.12f, 0.24f};
    burst.gravity = {0, 1.5f};
    burst.startColors = {{1, 0.9f, 0.35f, 1}, {1, 1, 0.75f, 1}, {0.75f, 0.6f, 1, 1}};
    burst.playOnAwake = false;
    eng::GameObject& g = Particles(s, "levelUpBurst", &knight.gameObject(), std::move(burst), {0, 1.0f, 0},
                                   V::kEffectOrder + 40);
    auto& show = hudRoot.AddComponent<LevelUpShow>();
    show.burst = g.GetComponent<eng::ParticleSystem>();
    if (eng::GameObject* badge = hudRoot.FindChild("LevelBadge")) show.badge = &badge->transform();
}

// What a new player learns in his first battles, one thing at a time.
void BattleHints(eng::GameObject& hudRoot, KnightController& knight, LevelManager& lm) {
    SceneCommon::Hints bubble = SceneCommon::HintBubble(hudRoot);
    auto& hints = hudRoot.AddComponent<FirstHints>();
    hints.bubble = bubble.bubble;
    hints.text = bubble.text;
    KnightController* k = &knight;
    eng::GameObject* board = lm.startBackground;
    auto afterBoard = [board] { return !board || !board->activeSelf(); };
    // The skill's and the cannon's hints wait for their button, and all wait for the board.
    auto shown = [&hudRoot, board](const char* button) {
        eng::GameObject* b = hudRoot.FindChild(button);
        return [b, board] { return (!board || !board->activeSelf()) && b && b->activeInHierarchy(); };
    };
    hints.hints = {
        {"move", "Walk with {MoveLeft} and {MoveRight}", "Hold the arrows to walk", afterBoard,
         [k] { return k->isRunning; }},
        {"attack", "Press {Attack} to swing your sword", "Tap the sword to strike", afterBoard,
         [k] { return k->isAttacking; }},
        {"jump", "Press {Jump} to jump, and again in the air to fly", "Tap the wings to jump", afterBoard,
         [k] { return !k->isGrounded; }},
        {"skill", "Press {Skill1} to cast your lightning ball", "Tap the lightning to cast it",
         shown("btnSkill1"), [k] { return k->isUsingSkill; }},
        {"cannon", "Press {Switch} for the cannon; then {Jump} fires it",
         "Tap the cannon, then the jump button fires it", shown("btnSwitch"),
         [k] { return !k->isUsingWings; }},
    };
}

// Creates one inactive object per wave, fills it with its enemies, and appends a matching record
// to the wave manager in the order of the data. The record keeps each enemy's pointer and the
// position it was built at.
void Waves(eng::Scene& s, const LevelData& data, EnemiesManager& em) {
    eng::GameObject& owner = em.gameObject();
    int n = 0;
    for (const LevelData::Wage& w : data.wages) {
        // A wave without a name is called by its place counted from 1, so the first gets "Wage 1"
        // while n is still 0.
        eng::GameObject& wave =
            s.CreateObject(w.wageName.empty() ? "Wage " + std::to_string(n + 1) : w.wageName, &owner);
        wave.AddComponent<WageManager>();
        EnemiesManager::Wage record{wave.name(), {}};
        for (const LevelData::Enemy& e : w.enemies) {
            // One entry can add several objects, and the number Build returns is of deaths, not
            // objects, so new children are found by count. If the wave held 2 and the entry adds
            // 3, indexes 2 to 4 are recorded.
            const std::size_t first = wave.childCount();
            EnemyBuilder::Build(s, wave, e, data.level);
            for (std::size_t i = first; i < wave.childCount(); ++i) {
                eng::GameObject& child = wave.GetChild(i);
                record.enemies.push_back(
                    {child.transform().position().x, child.transform().position().y, &child});
            }
        }
        // The record is moved out here, so nothing may read it after this line.
        em.wages.push_back(std::move(record));
        // Switched off after its enemies have been recorded, so they stay idle until the wave's
        // turn.
        wave.SetActive(false);
        ++n;
    }
}

}  // namespace

void Build(eng::Scene& scene, const LevelData& data) {
    const int level = data.level;
    SceneCommon::Managers(scene, level);
    scene.FindComponent<LevelManager>()->levelDifficulty = data.levelDifficulty;
    SceneCommon::Services(scene, false);
    // Leaving the level goes through the level selection, with its loading picture.
    MenuScreens::BuildLevelLoader(scene);

    auto& pooler = scene.CreateObject("ObjectPooler").AddComponent<ObjectPooler>();
    Templates::AddLevelPools(pooler);
    scene.CreateObject("Spawner").AddComponent<SpawnerController>();

    eng::GameObject& cam = SceneCommon::Camera(scene, V::kLevelCameraXMax, V::kLevelCameraYMax);
    SceneCommon::Backdrop(scene, V::BackgroundTheme(level));
    SceneCommon::Ground(scene);

    eng::GameObject& princess = Princess(scene);
    CastleController& castle = Castle(scene, princess);
    eng::GameObject& pig = Pig(scene);

    KnightController& knight = SceneCommon::Knight(scene, V::kKnightStartX, V::kKnightLimitX);
    knight.princess = &princess;
    SceneCommon::Emotions(scene, knight);
    SceneCommon::Pets(scene, knight, V::kKnightStartX - 1.2f);
    cam.GetComponent<CameraFollow>()->target = &knight.transform();
    cam.transform().SetPosition({V::kKnightStartX, 0, V::kCameraZ});
    SceneCommon::Hud hud = SceneCommon::KnightHud(scene, knight, true);

    CastleAlarms(scene, *hud.root, castle, cam);
    LevelUpCheer(scene, knight, *hud.root);

    LevelManager& lm = *scene.FindComponent<LevelManager>();
    Panels panels = LevelPanels(scene, lm, scene.FindComponent<SoundManager>(), level, *hud.root);
    BattleHints(*hud.root, knight, lm);
    // Under the pause and end panels the keys work the panel, not the buttons behind it.
    SceneCommon::KeyLabelsOn(*hud.root).hideWhile = [] { return eng::Time::paused(); };

    eng::GameObject& enemies = scene.CreateObject("EnemiesManager");
    auto& em = enemies.AddComponent<EnemiesManager>();
    LevelLinks::Link(em);
    em.princess = &princess;
    em.pig = &pig;
    em.supplyWages = data.supplyWages;
    em.txtWage = panels.txtWage;
    // The fireworks go up as the win panel opens, so they are drawn over it.
    eng::ParticleSettings fireworks = eng::ParticlePresets::Fireworks();
    fireworks.overScreenCanvases = true;
    em.fireWorks =
        &Particles(scene, "fireWorks", nullptr, std::move(fireworks), {0, 2.5f, 0}, panels.sortingOrder + 1);
    Waves(scene, data, em);
    eng::FocusNavigator::Install(scene);
    // Hidden animators (waves, the barrel) would otherwise size their buffers mid-battle.
    std::vector<eng::Animator*> animators;
    scene.FindComponents(animators);
    for (eng::Animator* a : animators) a->Prepare();
}

// Loads the numbered level and passes it to the other Build. A failed load does not stop the
// scene: the reason is logged, copied to error if the caller gave one, and a level from default
// data is built. On success error is left untouched, so a caller should start with an empty string
// to tell the two apart.
void Build(eng::Scene& scene, int level, std::string* error) {
    LoadedLevel loaded = LevelData::LoadLevel(level);
    if (loaded.level) {
        Build(scene, *loaded.level);
        return;
    }
    eng::Log::Error(loaded.error);
    if (error) *error = loaded.error;
    LevelData empty;
    // The default data still gets the asked number, because the managers, the background theme,
    // the title and the retry button all take it from there.
    empty.level = level;
    Build(scene, empty);
}

}  // namespace LevelScene
