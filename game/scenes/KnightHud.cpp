/*
 * Builds the on-screen controls from named layouts and wires them both ways: presses go to the
 * KnightController or LevelManager, and the addresses of bars, texts and covers are stored in
 * those objects so that they can update the screen. KnightHud comes first, because its root is the
 * parent the pause button and the key labels are put on. The listeners hold plain pointers, so the
 * controllers have to stay alive for as long as a button can fire.
 */
#include "game/scenes/KnightHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/knight/KnightController.h"
#include "game/knight/SkillsManager.h"
#include "game/level/LevelManager.h"
#include "game/menus/KeyLabels.h"
#include "game/menus/SettingsScreen.h"
#include "game/profile/KnightInfosController.h"
#include "game/scenes/WorldBar.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreenLayout.h"

namespace SceneCommon {
namespace {
using K = eng::UiLayout::Kind;
}  // namespace

// Builds the part every scene shares (bars, coins, walking and jumping), then the fighting
// controls if `battle` is set. Without it the knight's switch image, cooldown covers and follow
// bar are not assigned here and no SkillsManager is added, so code that also runs in the kingdom
// can't count on them.
Hud KnightHud(eng::Scene& scene, KnightController& k, bool battle) {
    ScreenLayout ui = ScreenLayout::OnCanvas("hud", scene,
                                             {{"healthBar", K::Image},
                                              {"healthBarText", K::Text},
                                              {"energyBar", K::Image},
                                              {"energyBarText", K::Text},
                                              {"expBar", K::Image},
                                              {"txtLevel", K::Text},
                                              {"txtCoin", K::Text},
                                              {"btnMoveLeft", K::Button},
                                              {"btnMoveRight", K::Button},
                                              {"btnJump", K::Button}});
    Hud hud;
    hud.canvas = ui.canvas();
    hud.root = &ui.root();
    k.canvas = ui.canvas();

    // The layout object is a local that ends with this function, while the knight keeps these
    // addresses. They point at widgets of the scene, not at anything `ui` owns for itself.
    k.healthBar = &ui.Image("healthBar");
    k.txtHealth = &ui.Text("healthBarText");
    k.energyBar = &ui.Image("energyBar");
    k.txtEnergy = &ui.Text("energyBarText");
    k.expBar = &ui.Image("expBar");
    k.txtLevel = &ui.Text("txtLevel");
    hud.txtCoin = &ui.Text("txtCoin");
    // The profile is optional and gets callbacks instead of widgets. The lambdas copy the
    // pointers, so this has to come after the texts and the bar are looked up above. The level
    // text and experience bar are then reachable from both the knight and the profile.
    if (auto* profile = scene.FindComponent<KnightInfosController>()) {
        eng::Text* coin = hud.txtCoin;
        profile->txtCoin = [coin](std::string_view t) { coin->SetText(t); };
        eng::Text* level = k.txtLevel;
        profile->txtLevel = [level](std::string_view t) { level->SetText(t); };
        eng::Image* exp = k.expBar;
        profile->expBar = [exp](float f) { exp->SetFillAmount(f); };
    }

    KnightController* kc = &k;
    eng::Button& left = ui.Button("btnMoveLeft");
    eng::Button& right = ui.Button("btnMoveRight");
    // Walking lasts while the button is held, so both the press and the release are reported;
    // without the release the knight would not be told to stop. Jumping needs the press alone.
    left.onPress.AddListener([kc] { kc->OnButtonMoveLeftPressed(); });
    left.onRelease.AddListener([kc] { kc->OnButtonMoveLeftUnPressed(); });
    right.onPress.AddListener([kc] { kc->OnButtonMoveRightPressed(); });
    right.onRelease.AddListener([kc] { kc->OnButtonMoveRightUnPressed(); });
    // The cannon's trigger in cannon mode.
    eng::Button& jump = ui.Button("btnJump");
    jump.onPress.AddListener([kc] { kc->OnButtonJumpPressed(); });
    k.btnJump = jump.gameObject().GetComponent<eng::Image>();
    // The kingdom's HUD ends here; everything below is for fighting.
    if (!battle) return hud;

    ScreenLayout fight = ScreenLayout::Under("hud-battle", *hud.root,
                                             {{"btnAttack", K::Button},
                                              {"btnSwitch", K::Button},
                                              {"btnSkill1", K::Button},
                                              {"btnSkill2", K::Button},
                                              {"btnSkill3", K::Button},
                                              {"btnSpeedBoost", K::Button},
                                              {"btnDefenseBoost", K::Button},
                                              {"btnFinal", K::Button},
                                              {"btnSkill1Disable", K::Image},
                                              {"btnSkill2Disable", K::Image},
                                              {"btnSkill3Disable", K::Image},
                                              {"btnSpeedBoostDisable", K::Image},
                                              {"btnDefenseBoostDisable", K::Image},
                                              {"btnFinalDisable", K::Image},
                                              {"btnShootDisable", K::Image}});
    // The fighting buttons listen to onPress, not to onClick as the pause panel does, so a blow
    // starts as the button goes down.
    fight.Button("btnAttack").onPress.AddListener([kc] { kc->OnButtonAttackPressed(); });
    eng::Button& sw = fight.Button("btnSwitch");
    sw.onPress.AddListener([kc] { kc->OnButtonSwitchPressed(); });
    k.btnSwitch = sw.gameObject().GetComponent<eng::Image>();

    eng::Button& skill1 = fight.Button("btnSkill1");
    eng::Button& skill2 = fight.Button("btnSkill2");
    eng::Button& skill3 = fight.Button("btnSkill3");
    eng::Button& speed = fight.Button("btnSpeedBoost");
    eng::Button& defense = fight.Button("btnDefenseBoost");
    eng::Button& final = fight.Button("btnFinal");
    // Skills are numbered from 1, matching the button names.
    skill1.onPress.AddListener([kc] { kc->OnButtonSkillPressed(1); });
    skill2.onPress.AddListener([kc] { kc->OnButtonSkillPressed(2); });
    skill3.onPress.AddListener([kc] { kc->OnButtonSkillPressed(3); });
    speed.onPress.AddListener([kc] { kc->OnButtonSpeedBoostPressed(); });
    defense.onPress.AddListener([kc] { kc->OnButtonDefenseBoostPressed(); });
    final.onPress.AddListener([kc] { kc->OnButtonFinalSkillPressed(); });

    // Only the skills and boosts the player owns are shown.
    auto& owned = hud.root->AddComponent<SkillsManager>();
    owned.btnSkill1 = &skill1.gameObject();
    // The names differ across the two classes: btnBuff takes the speed boost and btnFly the
    // defense boost. Swapping them would show or hide the wrong button for what the player owns.
    owned.btnBuff = &speed.gameObject();
    owned.btnSkill2 = &skill2.gameObject();
    owned.btnFly = &defense.gameObject();
    owned.btnSkill3 = &skill3.gameObject();
    owned.btnFinal = &final.gameObject();

    // Cooldown covers lie over their buttons and take the touches while shown.
    k.btnSkill1Disable = &fight.Image("btnSkill1Disable");
    k.btnSkill2Disable = &fight.Image("btnSkill2Disable");
    k.btnSkill3Disable = &fight.Image("btnSkill3Disable");
    k.btnSpeedBoostDisable = &fight.Image("btnSpeedBoostDisable");
    k.btnDefenseBoostDisable = &fight.Image("btnDefenseBoostDisable");
    k.btnFinalDisable = &fight.Image("btnFinalDisable");
    k.btnShootDisable = &fight.Image("btnShootDisable");

    // His second health bar rides above his head.
    k.followHealthBar = &WorldBar(scene, k.gameObject(), 1.25f, 1.1f, "minibar-fill-green");
    return hud;
}

// The pause button goes on the HUD and the panel under `panelsRoot`. `withExit` picks the level's
// layout, with Exit and its question, over the kingdom's, with Quit, so `exit` is filled in only
// for a level and `quit` only for the kingdom. Names looked up below must be in the list of the
// layout chosen.
Pause PausePanel(eng::GameObject& panelsRoot, eng::GameObject& hudRoot, LevelManager& lm, SoundManager* sound,
                 bool withExit) {
    Pause out;
    LevelManager* m = &lm;
    ScreenLayout button = ScreenLayout::Under("pause-button", hudRoot, {{"btnPause", K::Button}});
    out.button = &button.Button("btnPause");
    out.button->onClick.AddListener([m] { m->OnButtonPausePressed(); });

    ScreenLayout ui = withExit ? ScreenLayout::Under("level-pause", panelsRoot,
                                                     {{"pauseBackground", K::Object},
                                                      {"sliderMusic", K::Slider},
                                                      {"sliderSFX", K::Slider},
                                                      {"btnResume", K::Button},
                                                      {"btnExit", K::Button},
                                                      {"btnSettings", K::Button},
                                                      {"confirmLeave", K::Object},
                                                      {"btnConfirmLeave", K::Button},
                                                      {"btnStay", K::Button}})
                               : ScreenLayout::Under("kingdom-pause", panelsRoot,
                                                     {{"pauseBackground", K::Object},
                                                      {"sliderMusic", K::Slider},
                                                      {"sliderSFX", K::Slider},
                                                      {"btnResume", K::Button},
                                                      {"btnSettings", K::Button},
                                                      {"btnQuit", K::Button}});
    eng::GameObject& paused = ui.Object("pauseBackground");
    out.music = &ui.Slider("sliderMusic");
    out.sfx = &ui.Slider("sliderSFX");
    // `sound` may be null: the sliders are still built, returned and passed to the settings
    // screen, but no SoundManager is tied to them.
    if (sound) {
        sound->sliderMusic = out.music;
        sound->sliderSFX = out.sfx;
    }
    out.resume = &ui.Button("btnResume");
    out.resume->onClick.AddListener([m] { m->OnButtonResumePressed(); });
    if (withExit) {
        out.exit = &ui.Button("btnExit");
        // Leaving throws the battle away: one more press says it is meant. Stay (and Back)
        // goes back to the pause panel.
        eng::GameObject* ask = &ui.Object("confirmLeave");
        // Exit only opens the question; the LevelManager hears of leaving from btnConfirmLeave
        // alone.
        out.exit->onClick.AddListener([ask] { ask->SetActive(true); });
        // A second listener on Resume, beside the one that tells the LevelManager. It puts the
        // question away so that it is not still open at the next pause.
        out.resume->onClick.AddListener([ask] { ask->SetActive(false); });
        ui.Button("btnConfirmLeave").onClick.AddListener([m] { m->OnButtonExitPressed(); });
        eng::Button& stay = ui.Button("btnStay");
        stay.onClick.AddListener([ask] { ask->SetActive(false); });
        auto& confirm = ask->AddComponent<eng::FocusScope>();
        // Ranks the question above the pause panel's own scope, which keeps the default priority,
        // as both can be active together. Back then presses Stay first, and only a second Back
        // reaches Resume.
        confirm.priority = 1;
        confirm.back = {&stay};
        eng::Button* keep = &stay;
        // Focus starts on Stay, so a hasty press keeps the battle instead of dropping it.
        confirm.initial = [keep] { return keep; };
    }
    out.settings = &ui.Button("btnSettings");
    // Needs the button and both sliders found above, and is built beside the pause panel under
    // `panelsRoot`, not inside it.
    SettingsScreen::Build(panelsRoot, *out.settings, out.music, out.sfx);
    if (!withExit) {
        out.quit = &ui.Button("btnQuit");
        out.quit->onClick.AddListener([m] { m->OnButtonQuitPressed(); });
    }
    auto& scope = paused.AddComponent<eng::FocusScope>();
    // Back presses the Resume button itself, so every listener added to it runs just as for a
    // click.
    scope.back = {out.resume};
    eng::Button* resume = out.resume;
    scope.initial = [resume] { return resume; };
    // Nothing here shows or hides the panel; the LevelManager is handed it, and also receives the
    // Pause and Resume presses.
    lm.pauseBackground = &paused;
    out.panel = &paused;
    return out;
}

// Only makes the widgets. When and what they show is up to the caller, which in the kingdom passes
// both to a FirstHints component.
Hints HintBubble(eng::GameObject& parent) {
    ScreenLayout ui =
        ScreenLayout::Under("hint-bubble", parent, {{"HintBubble", K::Object}, {"txtHint", K::Text}});
    return {&ui.Object("HintBubble"), &ui.Text("txtHint")};
}

// Returns the new component so the caller can go on setting it up, as the kingdom does with
// `hideWhile`. Each call adds another one, so call it once per HUD.
KeyLabels& KeyLabelsOn(eng::GameObject& hudRoot) { return hudRoot.AddComponent<KeyLabels>(); }

}  // namespace SceneCommon
