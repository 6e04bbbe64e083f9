/*
 * Formats amounts, prices and level messages, and writes them to UI texts, skipping null targets.
 * Writing a word hides the coin picture beside the text and writing a price shows it, so a caption
 * can switch between the two.
 */
#include "game/menus/ShopTexts.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/profile/KnightInfosController.h"

namespace ShopTexts {

std::string ReachLevel(int requiredLevel) {
    return "Reach level " + std::to_string(requiredLevel) + " to buy";
}

std::string Amount(float value) {
    // The float's small error (64.00001) must not show, so round in double first.
    double v = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (v == 0) v = 0;  // no "-0"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    // Two decimals are always present here, so trimming stops at the dot at the latest: "2.50"
    // becomes "2.5", and "100.00" becomes "100." and then "100", keeping its own zeros.
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

void ShowCoins(eng::Text* shopCounter, const KnightInfosController& profile) {
    const std::string coins = std::to_string(profile.totalCoins);
    Set(shopCounter, coins);
    // An empty display function is skipped; calling it would throw.
    if (profile.txtCoin) profile.txtCoin(coins);
}

std::string Price(int price) { return std::to_string(price); }

namespace {

// The coin is found by name among the text's siblings. Without a parent or a coin, nothing
// happens.
void ShowCoin(eng::Text& text, bool on) {
    if (eng::GameObject* parent = text.gameObject().parent())
        if (eng::GameObject* coin = parent->FindChild("coin")) coin->SetActive(on);
}

}  // namespace

void SetPrice(eng::Text* text, int price, eng::Color color) {
    if (!text) return;
    text->SetText(Price(price));
    text->SetColor(color);
    ShowCoin(*text, true);
}

void Set(eng::Text* text, std::string_view caption) {
    if (!text) return;
    text->SetText(caption);
    ShowCoin(*text, false);
}

void Set(eng::Text* text, std::string_view caption, eng::Color color) {
    if (!text) return;
    text->SetText(caption);
    text->SetColor(color);
    ShowCoin(*text, false);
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
