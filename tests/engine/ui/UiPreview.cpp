// Renders a screen of widgets with the software renderer, for looking at the toolkit:
//   cw_ui_preview out.png [width height [help]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "ui_preview.png";
    // Width and height count only as a pair: with "out.png 800" argc is 3, so the size stays
    // 1280x720. atoi gives 0 for text that is not a number.
    const int w = argc > 3 ? std::atoi(argv[2]) : 1280, h = argc > 3 ? std::atoi(argv[3]) : 720;
    // This is the fourth argument, so help can be asked for only together with a size.
    const bool help = argc > 4 && std::string(argv[4]) == "help";
    HeadlessRenderDevice dev(w, h);
    if (!dev.ok()) return 1;
    // The smaller ratio to 1920x1080 becomes the sprite scale: 1280x720 gives 0.667 on both axes,
    // 960x1080 gives min(0.5, 1) = 0.5. It is set before the scene is built because the builder
    // below loads sprites.
    SpriteStore::Main().SetDevice(&dev, static_cast<float>(std::min(w / 1920.0, h / 1080.0)));

    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "HUD");
        GameObject& root = c.gameObject();
        Image& bg = CreateImage(root, "Background", {}, {0.22f, 0.36f, 0.50f, 1});
        bg.rectTransform()->Stretch();
        // The background covers the whole screen, so it is taken out of hit testing to keep it
        // from catching presses meant for the widgets.
        bg.SetRaycastTarget(false);

        // Bars, top-left.
        Image& hpBack =
            CreateImage(root, "HealthBack", {{0, 1}, {40, -40}, {500, 44}}, {0.1f, 0.1f, 0.12f, 1});
        Image& hp = CreateImage(hpBack.gameObject(), "HealthBar", {}, {0.85f, 0.2f, 0.2f, 1});
        hp.rectTransform()->Stretch();
        // A fill of 0.75 agrees with the caption, 45 of 60.
        hp.SetFilled(FillMethod::Horizontal, 0, true, 0.75f);
        Text& hpText = CreateText(hpBack.gameObject(), "txtHealth", {}, "45/60", 32);
        hpText.rectTransform()->Stretch();
        hpText.SetShadow({0, 0, 0, 0.7f}, {2, -2});
        Image& enBack =
            CreateImage(root, "EnergyBack", {{0, 1}, {40, -100}, {500, 30}}, {0.1f, 0.1f, 0.12f, 1});
        Image& en = CreateImage(enBack.gameObject(), "EnergyBar", {}, {0.25f, 0.55f, 0.95f, 1});
        en.rectTransform()->Stretch();
        en.SetFilled(FillMethod::Horizontal, 0, true, 0.4f);
        CreateText(root, "txtLevel", {{0, 1}, {560, -40}, {200, 44}}, "Lv 7", 36, TextAnchor::MiddleLeft,
                   {1, 0.85f, 0.4f, 1});

        // Move buttons bottom-left, attack and skills bottom-right (sprites when the art exists).
        auto sprite = [](const char* name) {
            return SpriteStore::Main().Load(std::string("Graphic/UI/Buttons/") + name);
        };
        // When the art is not there the sprite is empty, and the button falls back to a cream fill
        // with a text label. With art the tint is white, which leaves the sprite's colours as they
        // are, and the label is empty so that no text covers the picture.
        auto btn = [&](const char* name, const char* art, UiPlace p, const char* label,
                       const char* binding) -> Button& {
            Sprite sp = sprite(art);
            return CreateButton(root, name, p, sp.empty() ? Color{0.93f, 0.90f, 0.80f, 1} : Color::White(),
                                sp, sp.empty() ? label : "", binding);
        };
        btn("MoveLeft", "btn-MoveLeft", {{0, 0}, {60, 60}, {200, 200}}, "<", "MoveLeft");
        // This is 240 units right of MoveLeft; at 200 wide that leaves a gap of 40.
        btn("MoveRight", "btn-MoveRight", {{0, 0}, {300, 60}, {200, 200}}, ">", "MoveRight");
        btn("Attack", "btn-Attack", {{1, 0}, {-60, 60}, {240, 240}}, "Attack", "Attack");
        btn("Jump", "btn-Jump", {{1, 0}, {-330, 60}, {170, 170}}, "Jump", "Jump");
        btn("Skill1", "btn-Skill1", {{1, 0}, {-60, 330}, {170, 170}}, "S1", "Skill1");
        // Cooldown cover over skill 1 at 0.3.
        Sprite coverArt = sprite("btn-Cover-170");
        // Anchor, offset and size repeat those of Skill1, so the two must be moved together.
        // Without art, black at 60% opacity does the covering.
        Image& cover = CreateImage(root, "btnSkill1Disable", {{1, 0}, {-60, 330}, {170, 170}},
                                   coverArt.empty() ? Color{0, 0, 0, 0.6f} : Color::White(), coverArt);
        // The origin is passed as a plain int, 0 for the horizontal bars above, so the radial enum
        // needs a cast.
        cover.SetFilled(FillMethod::Radial360, static_cast<int>(RadialOrigin::Top), true, 0.3f);
        btn("Skill2", "btn-Skill2", {{1, 0}, {-250, 330}, {170, 170}}, "S2", "Skill2");
        btn("Switch", "btn-cannon", {{1, 0}, {-520, 60}, {150, 150}}, "Sw", "Switch");

        // Pause-panel style sliders with captions.
        Image& panel =
            CreateImage(root, "Panel", {{0.5f, 0.5f}, {0, 60}, {760, 400}}, {0.08f, 0.10f, 0.16f, 0.88f});
        // The widgets below are children of the panel, so their anchors refer to it and not to the
        // screen: {0, 1} is now the panel's top-left corner.
        GameObject& p = panel.gameObject();
        CreateText(p, "Title", {{0.5f, 1}, {0, -50}, {700, 70}}, "Sound", 52, TextAnchor::MiddleCenter,
                   {1, 0.85f, 0.4f, 1});
        CreateText(p, "MusicLabel", {{0, 1}, {40, -150}, {200, 60}}, "Music", 36, TextAnchor::MiddleLeft);
        CreateSlider(p, "sliderMusic", {{0, 1}, {260, -150}, {440, 60}}, 0.5f);
        // The second row lies 90 units below the first; rows are 60 high, so 30 stay free between
        // them.
        CreateText(p, "SfxLabel", {{0, 1}, {40, -240}, {200, 60}}, "Effects", 36, TextAnchor::MiddleLeft);
        CreateSlider(p, "sliderSFX", {{0, 1}, {260, -240}, {440, 60}}, 0.8f);
        // The escapes are UTF-8 bytes for two symbols outside ASCII, three bytes each, so the
        // picture also shows how the font copes with those.
        CreateText(p, "Hint", {{0.5f, 0}, {0, 40}, {700, 40}}, "Wave 3 / 10   \xE2\x99\xA5 \xE2\x98\x85", 30,
                   TextAnchor::MiddleCenter, {0.8f, 0.85f, 0.9f, 1});
        if (help) {
            KeyBindings b;
            b.LoadDefaults(KeyBindings::DefaultsPath());
            // The scene is new and has no overlay yet, so a single toggle opens it.
            HelpOverlay::Toggle(s, b.HelpLines());
        }
    });
    // Show the right button held down, the way a finger holds it.
    ScriptedInput::PressWidget(*t.scene().FindObject("MoveRight")->GetComponent<Button>());
    // The press comes before this frame so that the button can take it up before the picture is
    // drawn.
    t.Frame();

    dev.Clear(Color::Black());
    t.scene().GetSystem<UiSystem>().Draw(dev);
    std::string err;
    if (!dev.SavePng(out, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), w, h);
    return 0;
}
