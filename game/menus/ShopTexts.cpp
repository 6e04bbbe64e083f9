#include "game/menus/ShopTexts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace ShopTexts {

std::string ReachLevel(int requiredLevel) {
    return "Reach level " + std::to_string(requiredLevel) + " to buy";
}

std::string Price(int price) { return "$" + std::to_string(price); }

void Set(eng::Text* text, std::string_view caption) {
    if (text) text->SetText(caption);
}

void Set(eng::Text* text, std::string_view caption, eng::Color color) {
    if (!text) return;
    text->SetText(caption);
    text->SetColor(color);
}

void Paint(eng::Text* text, eng::Color color) {
    if (text) text->SetColor(color);
}

void Show(eng::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void Notify(eng::GameObject* panel, eng::Text* text, std::string_view message) {
    Set(text, message);
    Show(panel, true);
}

}  // namespace ShopTexts
