#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/MenuManager.h"
#include "game/profile/Constants.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

// The pieces the shop screens are made of: the big screen panel with its title, coin counter
// and close button, cards, tabs, detail panels and the message panel come from their layouts in
// content/ui (shop-*.json); name plates and captioned buttons the skill hall still draws here.
// Positions are canvas units from the centre of the parent (the screen panel is 1500 x 900).
namespace ShopWidgets {

using eng::Vec2;
using Handler = void (MenuManager::*)(const std::string&);

inline constexpr Vec2 kPanelSize{1500, 900};
inline constexpr Vec2 kCardSize{250, 300};
inline constexpr float kCardStep = 280;
inline constexpr Vec2 kSmallCardSize{190, 250};
inline constexpr float kSmallCardStep = 205;
inline constexpr Vec2 kDetailSize{900, 620};
inline constexpr Vec2 kDetailCentre{0, -40};
inline constexpr float kTabSize = MenuManager::kTabSize;
// The title ribbon's centre above the panel's: low enough that the banner advertisement
// across the top of the screen leaves it whole.
inline constexpr float kTitleY = 405;
inline constexpr float kChosenTabSize = MenuManager::kChosenTabSize;

inline constexpr eng::Color kInk{0.17f, 0.11f, 0.08f, 1};
inline constexpr eng::Color kPlate{0.17f, 0.11f, 0.08f, 0.88f};
inline constexpr eng::Color kShadow{0.17f, 0.11f, 0.08f, 0.8f};

inline const std::string kButtons = "Graphic/UI/Buttons/";
inline const std::string kPanels = "Graphic/UI/Panels/";
inline const std::string kIcons = "Graphic/UI/Icons/";

eng::UiPlace At(Vec2 position, Vec2 size);
eng::Sprite Art(const std::string& path);

// A click that calls the menu's live instance with the argument fixed on the button.
std::function<void()> Menu(Handler handler, std::string argument);

// Bold light text with a shadow (names, captions).
eng::Text& Label(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
                 float fontSize, eng::Color color = eng::Color::White(), bool bold = true);
// Dark text on the parchment, wrapped.
eng::Text& Ink(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
               float fontSize);
// A picture that keeps its shape and lets touches through.
eng::Image& Picture(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                    const std::string& path);
eng::Button& Press(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                   const std::string& sprite, std::function<void()> onClick);
// A wide button with its caption on a dark plate; returns the caption.
eng::Text& CaptionButton(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                         std::string_view caption, float fontSize, std::function<void()> onClick);
// A name on a dark strip; returns the name.
eng::Text& NamePlate(eng::GameObject& parent, Vec2 position, float width, std::string_view name,
                     float fontSize);
// Centres of n cards in rows of at most `perRow`, the rows `rowStep` apart around `centre`.
std::vector<Vec2> Grid(std::size_t n, std::size_t perRow, float step, float rowStep, Vec2 centre);

struct Screen {
    eng::GameObject* root = nullptr;   // what the menu shows and hides
    eng::GameObject* panel = nullptr;  // the big panel everything else sits on
    eng::Text* coins = nullptr;
};
// A hidden full-screen cover with the big panel, its title, coin counter and the close
// button that passes `place` to the menu.
Screen MakeScreen(eng::GameObject& canvas, std::string name, std::string_view title, std::string place);

struct Notice {
    eng::GameObject* panel = nullptr;
    eng::Text* text = nullptr;
};
// The hidden message panel; its OK button calls `close`.
Notice MakeNotice(eng::GameObject& screenPanel, std::function<void()> close);

// A hidden detail panel: picture, title, description, the buy button (its caption goes to
// `caption`) and a close button.
eng::GameObject& MakeDetail(eng::GameObject& parent, std::string name, const std::string& picture,
                            std::string_view title, std::string_view description, std::function<void()> buy,
                            std::function<void()> close, eng::Text** caption);
// A category tab with a picture that follows the tab's size.
eng::GameObject& MakeTab(eng::GameObject& parent, std::string name, Vec2 position, bool chosen,
                         const std::string& picture, std::function<void()> onClick);

struct Card {
    eng::Text* tag = nullptr;   // the price, or owned / worn
    eng::Text* need = nullptr;  // why it cannot be bought yet
    eng::Text* name = nullptr;
    eng::Text* caption = nullptr;  // on its info button
};
// An item's card at `position`: price tag, picture, what stops a buy, its main effect, name
// plate and the info button ("BUY" at first).
Card MakeCard(eng::GameObject& parent, const std::string& card, Vec2 position, const std::string& picture,
              std::string_view name, std::string_view effect, std::function<void()> onInfo);

// "12%" for 0.12.
std::string Percent(float fraction);
std::string NeedsLevel(int level);

}  // namespace ShopWidgets
