#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class KnightInfosController;

// What every shop screen shares: its caption colours and messages, and the small steps of
// writing a caption or putting a message up.
namespace ShopTexts {

inline constexpr eng::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

inline constexpr eng::Color kEquippedGreen = Rgb(90, 212, 55);
inline constexpr eng::Color kWhite = Rgb(255, 255, 255);
inline constexpr eng::Color kEquipBlue = Rgb(55, 120, 212);
inline constexpr eng::Color kUnequipRed = Rgb(212, 55, 88);
// A price the player cannot pay yet, and what stops a buy: light enough on the dark plates.
inline constexpr eng::Color kShortRed = Rgb(255, 150, 140);

inline constexpr std::string_view kNotEnoughCoins = "Don't have enough coins";
std::string ReachLevel(int requiredLevel);
// An effect value as a player reads it: rounded to at most two decimals, trailing zeros
// dropped ("64" for 64.00001, "2.5" for 2.499999).
std::string Amount(float value);
// A price as its caption shows it: the decimal digits, drawn beside a coin (SetPrice).
std::string Price(int price);
// A price caption: the digits, and the coin picture beside them shown (a caption's coin is a
// sibling named "coin"; Set hides it again for a word).
void SetPrice(eng::Text* text, int price, eng::Color color);

// After a purchase: the shop's own counter and every other coin display of the scene (the
// HUD's and the other screens') show the profile's coins.
void ShowCoins(eng::Text* shopCounter, const KnightInfosController& profile);

// A missing text (content without that element) is skipped.
void Set(eng::Text* text, std::string_view caption);
void Set(eng::Text* text, std::string_view caption, eng::Color color);
void Paint(eng::Text* text, eng::Color color);
void Show(eng::GameObject* panel, bool shown);
// Puts `message` on the panel and shows it.
void Notify(eng::GameObject* panel, eng::Text* text, std::string_view message);

}  // namespace ShopTexts
