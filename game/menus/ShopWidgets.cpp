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
#include "game/ui/ScreenLayout.h"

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
    eng::Text& t = Label(plate.gameObject(), "name", {0, 0}, {width - 4, fontSize * 1.5f}, name, fontSize);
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

namespace {
using K = eng::UiLayout::Kind;
}  // namespace

// A full-screen cover with the big panel, its title ribbon, the coin counter and the close
// button that names the screen.
Screen MakeScreen(eng::GameObject& canvas, std::string name, std::string_view title, std::string place) {
    ScreenLayout ui = ScreenLayout::Under(
        "shop-screen", canvas,
        {{"{screen}", K::Object}, {"panel", K::Image}, {"txtCoins", K::Text}, {"btnClose", K::Button}},
        {{"{screen}", name}, {"{title}", std::string(title)}});
    Screen s;
    s.root = &ui.Object(name);
    s.panel = &ui.Object("panel");
    s.coins = &ui.Text("txtCoins");
    eng::Button& close = ui.Button("btnClose");
    close.onClick.AddListener(Menu(&MenuManager::OnButtonClosePanelPressed, std::move(place)));
    s.root->AddComponent<eng::FocusScope>().back = {&close};
    return s;
}

// The message panel over everything else of the screen; OK takes it down.
Notice MakeNotice(eng::GameObject& screenPanel, std::function<void()> close) {
    ScreenLayout ui = ScreenLayout::Under(
        "shop-notice", screenPanel,
        {{"imgNotifyPanel", K::Object}, {"txtNotify", K::Text}, {"btnCloseNotify", K::Button}});
    Notice n;
    n.panel = &ui.Object("imgNotifyPanel");
    n.text = &ui.Text("txtNotify");
    eng::Button& ok = ui.Button("btnCloseNotify");
    if (close) ok.onClick.AddListener(std::move(close));
    // While up, the message has the keys to itself: Enter is OK, Escape closes it and not the
    // screen or the detail panel beneath.
    auto& scope = n.panel->AddComponent<eng::FocusScope>();
    scope.priority = 2;
    eng::Button* b = &ok;
    scope.back = {b};
    scope.initial = [b] { return b; };
    return n;
}

// An item's detail panel: picture, name, what it gives, the buy / equip button and a close
// button. Returns the panel; `caption` gets the button's text.
eng::GameObject& MakeDetail(eng::GameObject& parent, std::string name, const std::string& picture,
                            std::string_view title, std::string_view description, std::function<void()> buy,
                            std::function<void()> close, eng::Text** caption) {
    ScreenLayout ui = ScreenLayout::Under(
        "shop-detail", parent,
        {{"{panel}", K::Image}, {"btnBuy", K::Button}, {"caption", K::Text}, {"btnClose", K::Button}},
        {{"{panel}", name},
         {"{picture}", picture},
         {"{title}", std::string(title)},
         {"{description}", std::string(description)}});
    eng::GameObject& g = ui.Object(name);
    eng::Button& buyButton = ui.Button("btnBuy");
    if (buy) buyButton.onClick.AddListener(std::move(buy));
    if (caption) *caption = &ui.Text("caption");
    eng::Button& shut = ui.Button("btnClose");
    if (close) shut.onClick.AddListener(std::move(close));
    auto& scope = g.AddComponent<eng::FocusScope>();
    scope.back = {&shut};
    // The buy button is what a player opened the panel for.
    eng::Button* b = &buyButton;
    scope.initial = [b] { return b; };
    return g;
}

// A tab of a screen: the tab face with a picture on it, sized as chosen or not.
eng::GameObject& MakeTab(eng::GameObject& parent, std::string name, Vec2 position, bool chosen,
                         const std::string& picture, std::function<void()> onClick) {
    ScreenLayout ui = ScreenLayout::Under("shop-tab", parent, {{"{tab}", K::Button}},
                                          {{"{tab}", name}, {"{picture}", picture}});
    eng::Button& tab = ui.Button(name);
    if (onClick) tab.onClick.AddListener(std::move(onClick));
    // The menu resizes the tabs as they are chosen; where they go is the screen's.
    if (auto* rt = tab.gameObject().GetComponent<eng::RectTransform>()) {
        const float size = chosen ? kChosenTabSize : kTabSize;
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta({size, size});
    }
    return tab.gameObject();
}

Card MakeCard(eng::GameObject& parent, const std::string& card, Vec2 position, const std::string& picture,
              std::string_view name, std::string_view effect, std::function<void()> onInfo) {
    ScreenLayout ui = ScreenLayout::Under("shop-card", parent,
                                          {{"card{card}", K::Image},
                                           {"txtTag", K::Text},
                                           {"txtNeed", K::Text},
                                           {"name", K::Text},
                                           {"btnInfo", K::Button},
                                           {"caption", K::Text}},
                                          {{"{card}", card},
                                           {"{picture}", picture},
                                           {"{name}", std::string(name)},
                                           {"{effect}", std::string(effect)}});
    Card c;
    eng::GameObject& root = ui.Object("card" + card);
    // Where the cards go follows how many a shop has.
    if (auto* rt = root.GetComponent<eng::RectTransform>()) rt->SetAnchoredPosition(position);
    c.tag = &ui.Text("txtTag");
    c.need = &ui.Text("txtNeed");
    c.name = &ui.Text("name");
    c.caption = &ui.Text("caption");
    if (onInfo) ui.Button("btnInfo").onClick.AddListener(std::move(onInfo));
    return c;
}

std::string Percent(float fraction) { return ShopTexts::Amount(fraction * 100) + "%"; }

std::string NeedsLevel(int level) { return "Needs level " + std::to_string(level); }

}  // namespace ShopWidgets
