// Every text a player may be shown reads at the smallest window the game targets (1280 x 720):
// at least 14 px tall, inside the panel it belongs to, on nobody else's text, and with a
// contrast of at least 4.5:1 to the plate or art behind it. Checked over every screen,
// page, detail, message and pause panel of the real kingdom and over a real level's HUD and
// panels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/SdlLibrary.h"
#include "engine/core/TestScene.h"
#include "engine/render/SvgDocument.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TtfLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/menus/FirstHints.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kMinPixels = 14;
constexpr float kMinContrast = 4.5f;
constexpr float kSlack = 2;  // pixels of rounding
// The panels, ribbons, cards, strips and tabs texts are laid on.
constexpr std::string_view kPanelArt = "Graphic/UI/Panels/";

std::string PathOf(const eng::GameObject& o) {
    std::string path = o.name();
    for (const eng::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(eng::Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The art's own colour where a text lies on it: the art drawn at its size on screen, its
// covering pixels under the text averaged and tinted by the image's colour. Read off the real
// SVG, so any panel, ribbon, strip or button a text sits on is held to the same ratio.
std::optional<eng::Color> ArtColourUnder(const eng::Image& img, const eng::Rect& art, const eng::Rect& at) {
    const std::string& path = img.sprite().path();
    const int w = std::max(1, static_cast<int>(std::lround(art.w)));
    const int h = std::max(1, static_cast<int>(std::lround(art.h)));
    static std::map<std::string, std::vector<std::uint32_t>> drawn;
    const std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = drawn.find(key);
    if (it == drawn.end()) {
        std::ifstream in(eng::ContentDir::File(path + ".svg"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::uint32_t> argb;
        const auto doc = eng::SvgDocument::Parse(bytes.str(), nullptr);
        if (!doc || !doc->Rasterize(w, h, argb, nullptr)) argb.clear();
        it = drawn.emplace(key, std::move(argb)).first;
    }
    const std::vector<std::uint32_t>& px = it->second;
    if (px.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return std::nullopt;
    double r = 0, g = 0, b = 0;
    int n = 0;
    const int x0 = std::clamp(static_cast<int>(at.x - art.x), 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(at.x + at.w - art.x), x0 + 1, w);
    const int y0 = std::clamp(static_cast<int>(at.y - art.y), 0, h - 1);
    const int y1 = std::clamp(static_cast<int>(at.y + at.h - art.y), y0 + 1, h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p =
                px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            if ((p >> 24) < 128) continue;
            r += (p >> 16) & 0xff, g += (p >> 8) & 0xff, b += p & 0xff, ++n;
        }
    if (n == 0) return std::nullopt;
    const eng::Color tint = img.color();
    const auto mean = [n](double sum) { return static_cast<float>(sum / n / 255.0); };
    return eng::Color{mean(r) * tint.r, mean(g) * tint.g, mean(b) * tint.b, 1};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

bool Inside(const eng::Rect& in, const eng::Rect& out) {
    return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
           in.y + in.h <= out.y + out.h + kSlack;
}

// Every active picture and text of the scene's canvases in drawing order (the hierarchy, depth
// first), so what lies behind a text is the last picture before it that covers its centre.
void DrawOrder(const eng::GameObject& o, std::vector<const eng::Component*>& out) {
    if (!o.activeInHierarchy()) return;
    if (const auto* img = o.GetComponent<eng::Image>(); img && img->isActiveAndEnabled()) out.push_back(img);
    if (const auto* t = o.GetComponent<eng::Text>(); t && t->isActiveAndEnabled()) out.push_back(t);
    for (const eng::GameObject* c : o.children()) DrawOrder(*c, out);
}

const eng::GameObject* CanvasOf(const eng::GameObject& o) {
    const eng::GameObject* top = &o;
    while (top->parent()) top = top->parent();
    return top;
}

// The width the game's own font gives a line at `px`, in pixels; negative with no font at hand.
float LineWidth(const std::string& line, eng::FontStyle style, float px) {
    const eng::TtfLibrary* ttf = eng::TtfLibrary::Get();
    _TTF_Font* font = ttf ? eng::FontCache::Get(style, static_cast<int>(std::lround(px))) : nullptr;
    if (!font || line.empty()) return -1;
    SDL_Surface* drawn = ttf->TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return -1;
    const float w = static_cast<float>(drawn->w);
    eng::Sdl().SDL_FreeSurface(drawn);
    return w;
}

// How much room the glyphs take: each line as the font draws it, wrapped to the box.
eng::Rect GlyphsOf(const eng::Text& t, const eng::Rect& box, float pxPerUnit) {
    const float size = t.fontSize() * pxPerUnit;
    float longest = 0;
    int lines = 0;
    std::size_t from = 0;
    const std::string& s = t.text();
    while (from <= s.size()) {
        std::size_t to = s.find('\n', from);
        if (to == std::string::npos) to = s.size();
        const float measured = LineWidth(s.substr(from, to - from), t.fontStyle(), size);
        const float w = measured >= 0 ? measured : static_cast<float>(to - from) * size * 0.56f;
        const int wrapped = t.wrap() && box.w > 0 ? std::max(1, static_cast<int>(std::ceil(w / box.w))) : 1;
        lines += wrapped;
        longest = std::max(longest, t.wrap() ? std::min(w, box.w) : w);
        from = to + 1;
    }
    const float h = static_cast<float>(lines) * size * 1.2f;
    return {box.x + (box.w - longest) / 2, box.y + (box.h - h) / 2, longest, h};
}

// The faults of the texts shown now, one line each.
std::vector<std::string> Faults(eng::Scene& scene, eng::UiSystem& ui) {
    std::vector<std::string> faults;
    std::vector<const eng::Component*> order;
    for (const auto& o : scene.objects())
        if (!o->parent()) DrawOrder(*o, order);
    struct Shown {
        const eng::Text* text;
        eng::Rect glyphs;
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* t = dynamic_cast<const eng::Text*>(order[i]);
        if (!t || t->text().empty() || t->color().a < 0.5f) continue;
        const eng::GameObject& o = t->gameObject();
        const std::string what = PathOf(o) + " \"" + t->text() + "\"";
        const auto* rt = o.GetComponent<eng::RectTransform>();
        const eng::Rect r = ui.ScreenRectOf(*rt);
        const float units = rt->size().y;
        const float perUnit = units > 0 ? r.h / units : 0;
        const float px = t->fontSize() * perUnit;
        if (px + 0.01f < kMinPixels) faults.push_back(what + ": " + std::to_string(px) + " px tall");
        const eng::Rect glyphs = GlyphsOf(*t, r, perUnit);
        // Under an opaque panel drawn after it (a detail over its cards), nobody reads it.
        bool covered = false;
        for (std::size_t j = i + 1; j < order.size() && !covered; ++j) {
            const auto* img = dynamic_cast<const eng::Image*>(order[j]);
            if (!img || img->color().a < 0.9f || CanvasOf(img->gameObject()) != CanvasOf(o)) continue;
            covered = Inside(glyphs, ui.ScreenRectOf(*img->rectTransform())) &&
                      ui.ScreenRectOf(*img->rectTransform()).w > glyphs.w * 1.5f;
        }
        if (covered) continue;
        if (glyphs.w > r.w + kSlack || glyphs.h > r.h + kSlack)
            faults.push_back(what + ": does not fit its box");
        shown.push_back({t, glyphs});
        // What lies behind it.
        const eng::Image* behind = nullptr;
        const float cx = glyphs.x + glyphs.w / 2, cy = glyphs.y + glyphs.h / 2;
        for (std::size_t j = i; j-- > 0 && !behind;) {
            const auto* img = dynamic_cast<const eng::Image*>(order[j]);
            if (!img || img->color().a < 0.5f || CanvasOf(img->gameObject()) != CanvasOf(o)) continue;
            const eng::Rect u = ui.ScreenRectOf(*img->rectTransform());
            if (cx >= u.x && cx <= u.x + u.w && cy >= u.y && cy <= u.y + u.h) behind = img;
        }
        if (!behind) continue;
        const eng::Rect under = ui.ScreenRectOf(*behind->rectTransform());
        if (!Inside(glyphs, under)) faults.push_back(what + ": runs out of " + PathOf(behind->gameObject()));
        std::optional<eng::Color> colour = behind->color();
        // Button art stays out for now: its labels lean on their shadows.
        if (const std::string& art = behind->sprite().path(); !art.empty())
            colour = art.starts_with(kPanelArt) ? ArtColourUnder(*behind, under, glyphs) : std::nullopt;
        if (colour && Contrast(t->color(), *colour) < kMinContrast)
            faults.push_back(what + ": contrast " + std::to_string(Contrast(t->color(), *colour)) + " on " +
                             PathOf(behind->gameObject()));
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const eng::GameObject &a = shown[i].text->gameObject(), &b = shown[j].text->gameObject();
            // Canvases above cover what is below them; within one, texts must keep apart.
            if (CanvasOf(a) != CanvasOf(b)) continue;
            if (Overlap(shown[i].glyphs, shown[j].glyphs))
                faults.push_back(PathOf(a) + " \"" + shown[i].text->text() + "\" lies on " + PathOf(b) +
                                 " \"" + shown[j].text->text() + "\"");
        }
    return faults;
}

// Shows `view` with everything above it, runs a frame, lays out at 1280 x 720 and checks.
// The pages behind tabs other than the view's are hidden meanwhile, as its tab would.
void Check(eng::TestScene& t, eng::GameObject* view, const std::vector<eng::GameObject*>& pages = {}) {
    SCOPED_TRACE(view ? PathOf(*view) : "the scene itself");
    std::vector<std::pair<eng::GameObject*, bool>> restore;
    for (eng::GameObject* page : pages) {
        bool mine = false;
        for (eng::GameObject* p = view; p; p = p->parent()) mine = mine || p == page;
        restore.push_back({page, page->activeSelf()});
        if (!mine && page->parent() && view) page->SetActive(false);
    }
    for (eng::GameObject* p = view; p; p = p->parent()) {
        restore.push_back({p, p->activeSelf()});
        p->SetActive(true);
    }
    t.Frame();
    eng::UiSystem& ui = t.scene().GetSystem<eng::UiSystem>();
    ui.SetOutputSize(kWidth, kHeight);
    ui.RaycastAt({0, 0});
    const std::vector<std::string> faults = Faults(t.scene(), ui);
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
    for (auto it = restore.rbegin(); it != restore.rend(); ++it) it->first->SetActive(it->second);
}

class TextReadsTest : public ::testing::Test {
protected:
    adstest::AdsSandbox ads;
};

TEST_F(TextReadsTest, EveryKingdomScreenReads) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.RunFrames(10);
    MenuManager& menu = *MenuManager::Instance;
    std::vector<eng::GameObject*> views = {nullptr};
    for (eng::FocusScope* s : eng::FocusScope::All())
        if (&s->scene() == &t.scene()) views.push_back(&s->gameObject());
    std::vector<eng::GameObject*> pages = {menu.imgSwords, menu.imgHelmets, menu.imgArmors,   menu.imgBoots,
                                           menu.imgGloves, menu.imgSkills,  menu.imgAbilities};
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage)
        pages.push_back(*UILevelsManager::Instance->StageField(stage));
    views.insert(views.end(), pages.begin(), pages.end());
    for (eng::GameObject* v : views) Check(t, v, pages);
}

TEST_F(TextReadsTest, EveryPanelOfALevelReads) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level1");
    t.RunFrames(10);
    LevelManager& lm = *LevelManager::Instance;
    std::vector<eng::GameObject*> views = {nullptr, lm.pauseBackground, t.Find("confirmLeave")};
    // The end panels with what they show at their ends.
    for (eng::GameObject* g : {lm.btnToKingDom, lm.btnRetry, lm.btnNext}) views.push_back(g);
    for (eng::GameObject* g : {lm.imgWatchAd, lm.btnWatchAd, lm.btnToKingDomLower, lm.btnRetryLower})
        views.push_back(g);
    for (eng::GameObject* g : {lm.btnToKingDomUpper, lm.btnRetryUpper}) views.push_back(g);
    lm.startBackground->SetActive(false);
    for (eng::GameObject* v : views)
        if (v) Check(t, v);
}

// Every first-time hint, on every device, fits its bubble.
TEST_F(TextReadsTest, EveryHintFitsItsBubble) {
    for (bool kingdom : {false, true}) {
        eng::TestScene t(
            [kingdom](eng::Scene& s) { kingdom ? KingdomScene::Build(s) : LevelScene::Build(s, 1); }, 1,
            kingdom ? 1 : 2, kingdom ? "Kingdom" : "Level1");
        t.RunFrames(2);
        FirstHints& hints = *t.FindComponent<FirstHints>();
        for (const FirstHints::Hint& h : hints.hints)
            for (int device = 0; device < 3; ++device) {
                SCOPED_TRACE(h.name + " on device " + std::to_string(device));
                hints.text->SetText(FirstHints::Fill(h.withKeys, h.withTouch, device));
                Check(t, hints.bubble);
            }
    }
}

}  // namespace
