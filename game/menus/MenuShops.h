#pragma once
#include <string>

// The shops the main menu refreshes as their screens, pages and detail panels open. Each call
// goes to the shop's live instance and is skipped when that shop is not in the scene.
enum class MenuShop { Pet, Sword, Helmet, Armor, Boot, Glove, Attack, Ability };

namespace MenuShops {

void OpenShop(MenuShop shop);
void ShowDetail(MenuShop shop, const std::string& key);
// Only the pet, sword and attack shops have a notify panel of their own; the others share one.
void CloseNotifyPanel(MenuShop shop);

}  // namespace MenuShops
