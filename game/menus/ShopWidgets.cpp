#include "game/menus/ShopWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/ShopTexts.h"

namespace ShopWidgets {

eng::UiPlace At(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, position, size}; }

eng::Sprite Art(const std::string& path) { return eng::LoadSprite(path); }

// Calls the menu's live instance, so the screens work whatever order the scene is built in.
std::function<void()> Menu(Handler handler, std::string argument) {
    return [handler, argument = std::move(argument)] {
        if (MenuManager::Instance) (MenuManager::Instance->*handler)(argument);
    };
}

eng::Text& Label(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
                 float fontSize, eng::Color color, bool bold) {
    eng::Text& t = eng::CreateText(parent, std::move(name), At(position, size), text, fontSize,
                                   eng::TextAnchor::MiddleCenter, color);
    if (bold) t.SetFontStyle(eng::FontStyle::Bold);
    if (color == eng::Color::White() || color == ShopTexts::kWhite) t.SetShadow(kShadow, {2, -2});
    return t;
}

// Dark text on the parchment.
eng::Text& Ink(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
               float fontSize) {
    eng::Text& t = eng::CreateText(parent, std::move(name), At(position, size), text, fontSize,
                                   eng::TextAnchor::MiddleCenter, kInk);
    t.SetWrap(true);
    return t;
}

eng::Image& Picture(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                    const std::string& path) {
    eng::Image& img =
        eng::CreateImage(parent, std::move(name), At(position, size), eng::Color::White(), Art(path));
    img.SetPreserveAspect(true);
    img.SetRaycastTarget(false);
    return img;
}

eng::Button& Press(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   const std::string& sprite, std::function<void()> onClick) {
    eng::Button& b =
        eng::CreateButton(parent, std::move(name), At(position, size), eng::Color::White(), Art(sprite));
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// A wide button whose caption sits on a dark plate, so the shop's white, green, blue and red
// captions all read on it.
eng::Text& CaptionButton(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                         std::string_view caption, float fontSize, std::function<void()> onClick) {
    eng::Button& b =
        Press(parent, std::move(name), position, size, kButtons + "btn-Wide-wood", std::move(onClick));
    eng::Image& plate =
        eng::CreateImage(b.gameObject(), "plate", At({0, 0}, {size.x - 36, size.y - 30}), kPlate);
    plate.SetRaycastTarget(false);
    eng::Text& t = Label(b.gameObject(), "caption", {0, 0}, {size.x - 40, size.y - 24}, caption, fontSize);
    t.SetWrap(false);
    // Shown beside a price (ShopTexts::SetPrice).
    // The coin art fills only the middle 60 % of its picture.
    const float coin = fontSize * 1.6f;
    Picture(b.gameObject(), "coin", {-(size.x - 36) / 2 + coin * 0.4f + 6, 0}, {coin, coin}, kIcons + "coin")
        .gameObject()
        .SetActive(false);
    return t;
}

// A name on a dark strip: white, or green while the item is worn.
eng::Text& NamePlate(eng::GameObject& parent, Vec2 position, float width, std::string_view name,
                     float fontSize) {
    eng::Image& plate = eng::CreateImage(parent, "namePlate", At(position, {width, fontSize * 1.6f}), kPlate);
    plate.SetRaycastTarget(false);
    eng::Text& t = Label(plate.gameObject(), "name", {0, 0}, {width - 10, fontSize * 1.5f}, name, fontSize);
    t.SetWrap(false);
    return t;
}

// Positions of n cards in rows of at most `perRow`, centred on `centre`.
std::vector<Vec2> Grid(std::size_t n, std::size_t perRow, float step, float rowStep, Vec2 centre) {
    std::vector<Vec2> at;
    const std::size_t rows = (n + perRow - 1) / perRow;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t row = i / perRow;
        const std::size_t inRow = row + 1 < rows ? perRow : n - row * perRow;
        const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * step;
        const float y = ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * rowStep;
        at.push_back({centre.x + x, centre.y + y});
    }
    return at;
}

// A full-screen cover with the big panel, its title ribbon, the coin counter and the close
// button that names the screen.
Screen MakeScreen(eng::GameObject& canvas, std::string name, std::string_view title, std::string place) {
    Screen s;
    eng::RectTransform& root = eng::CreateUiObject(canvas, std::move(name));
    s.root = &root.gameObject();
    eng::Image& dim = eng::CreateImage(*s.root, "dim", {}, {1, 1, 1, 0.8f}, Art(kPanels + "dim"));
    dim.rectTransform()->Stretch();
    eng::Image& panel = eng::CreateImage(*s.root, "panel", At({0, -20}, kPanelSize), eng::Color::White(),
                                         Art(kPanels + "panel-large"));
    s.panel = &panel.gameObject();
    eng::Image& ribbon = eng::CreateImage(*s.panel, "title", At({0, kTitleY}, {640, 118}),
                                          eng::Color::White(), Art(kPanels + "ribbon-red"));
    Label(ribbon.gameObject(), "text", {0, 8}, {520, 80}, title, 52);
    eng::Image& coins = eng::CreateImage(*s.panel, "coins", At({-590, 370}, {260, 68}), eng::Color::White(),
                                         Art("Graphic/UI/HUD/coin-plate"));
    s.coins = &Label(coins.gameObject(), "txtCoins", {30, 0}, {180, 60}, "0", 34);
    eng::Button& close = Press(*s.panel, "btnClose", {715, 415}, {90, 90}, kButtons + "btn-Close",
                               Menu(&MenuManager::OnButtonClosePanelPressed, std::move(place)));
    s.root->AddComponent<eng::FocusScope>().back = {&close};
    s.root->SetActive(false);
    return s;
}

// The message panel over everything else of the screen; OK takes it down.
Notice MakeNotice(eng::GameObject& screenPanel, std::function<void()> close) {
    Notice n;
    eng::Image& p = eng::CreateImage(screenPanel, "imgNotifyPanel", At({0, 0}, {640, 340}),
                                     eng::Color::White(), Art(kPanels + "panel-notify"));
    n.panel = &p.gameObject();
    n.text = &Ink(*n.panel, "txtNotify", {0, 45}, {560, 160}, "", 38);
    n.text->SetFontStyle(eng::FontStyle::Bold);
    eng::Text& ok =
        CaptionButton(*n.panel, "btnCloseNotify", {0, -95}, {220, 80}, "OK", 34, std::move(close));
    auto& scope = n.panel->AddComponent<eng::FocusScope>();
    // While up, the message has the keys to itself: Enter is OK, Escape closes it and not the
    // screen or the detail panel beneath.
    scope.priority = 2;
    if (auto* b = ok.gameObject().GetComponentInParent<eng::Button>()) {
        scope.back = {b};
        scope.initial = [b] { return b; };
    }
    n.panel->SetActive(false);
    return n;
}

// An item's detail panel: picture, name, what it gives, the buy / equip button and a close
// button. Returns the panel; `caption` gets the button's text.
eng::GameObject& MakeDetail(eng::GameObject& parent, std::string name, const std::string& picture,
                            std::string_view title, std::string_view description, std::function<void()> buy,
                            std::function<void()> close, eng::Text** caption) {
    eng::Image& d = eng::CreateImage(parent, std::move(name), At(kDetailCentre, kDetailSize),
                                     eng::Color::White(), Art(kPanels + "panel-detail"));
    eng::GameObject& g = d.gameObject();
    eng::Image& frame =
        eng::CreateImage(g, "frame", At({-230, 30}, {300, 300}), eng::Color::White(), Art(kPanels + "card"));
    frame.SetRaycastTarget(false);
    Picture(frame.gameObject(), "picture", {0, 0}, {230, 230}, picture);
    Ink(g, "title", {170, 200}, {480, 70}, title, 46).SetFontStyle(eng::FontStyle::Bold);
    Ink(g, "description", {170, 50}, {480, 200}, description, 32);
    eng::Text& c = CaptionButton(g, "btnBuy", {170, -170}, {320, 100}, "", 40, std::move(buy));
    if (caption) *caption = &c;
    eng::Button& shut = Press(g, "btnClose", {410, 270}, {80, 80}, kButtons + "btn-Close", std::move(close));
    auto& scope = g.AddComponent<eng::FocusScope>();
    scope.back = {&shut};
    // The buy button is what a player opened the panel for.
    if (auto* buy = c.gameObject().GetComponentInParent<eng::Button>()) scope.initial = [buy] { return buy; };
    g.SetActive(false);
    return g;
}

// A tab of a screen: the tab face with a picture on it, sized as chosen or not.
eng::GameObject& MakeTab(eng::GameObject& parent, std::string name, Vec2 position, bool chosen,
                         const std::string& picture, std::function<void()> onClick) {
    const float size = chosen ? kChosenTabSize : kTabSize;
    eng::Button& tab =
        Press(parent, std::move(name), position, {size, size}, kPanels + "tab", std::move(onClick));
    eng::Image& pic = Picture(tab.gameObject(), "picture", {0, 0}, {}, picture);
    // Stretched with a margin, so the picture follows the tab when the menu resizes it.
    pic.rectTransform()->SetAnchors({0.16f, 0.16f}, {0.84f, 0.84f});
    pic.rectTransform()->SetSizeDelta({});
    return tab.gameObject();
}

std::string Percent(float fraction) { return ShopTexts::Amount(fraction * 100) + "%"; }

std::string NeedsLevel(int level) { return "Needs level " + std::to_string(level); }

}  // namespace ShopWidgets
