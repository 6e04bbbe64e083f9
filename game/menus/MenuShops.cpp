#include "game/menus/MenuShops.h"

#include "game/menus/AbilityShopManager.h"
#include "game/menus/ArmorShopManager.h"
#include "game/menus/AttackShopManager.h"
#include "game/menus/BootShopManager.h"
#include "game/menus/GloveShopManager.h"
#include "game/menus/HelmetShopManager.h"
#include "game/menus/PetShopManager.h"
#include "game/menus/SwordShopManager.h"

namespace MenuShops {
namespace {

// The live shop behind a menu name, or nullptr; `f` gets it when there is one. The item shops
// share one base, the attack and ability shops each have their own.
template <class F>
void With(MenuShop shop, F&& f) {
    ItemShopManager* item = nullptr;
    switch (shop) {
        case MenuShop::Pet:
            item = PetShopManager::Instance;
            break;
        case MenuShop::Sword:
            item = SwordShopManager::Instance;
            break;
        case MenuShop::Helmet:
            item = HelmetShopManager::Instance;
            break;
        case MenuShop::Armor:
            item = ArmorShopManager::Instance;
            break;
        case MenuShop::Boot:
            item = BootShopManager::Instance;
            break;
        case MenuShop::Glove:
            item = GloveShopManager::Instance;
            break;
        case MenuShop::Attack:
            if (AttackShopManager::Instance) f(*AttackShopManager::Instance);
            return;
        case MenuShop::Ability:
            if (AbilityShopManager::Instance) f(*AbilityShopManager::Instance);
            return;
    }
    if (item) f(*item);
}

}  // namespace

void OpenShop(MenuShop shop) {
    With(shop, [](auto& s) { s.OpenShop(); });
}

void ShowDetail(MenuShop shop, const std::string& key) {
    With(shop, [&key](auto& s) { s.ShowDetail(key); });
}

void CloseNotifyPanel(MenuShop shop) {
    With(shop, [](auto& s) { s.CloseNotifyPanel(); });
}

}  // namespace MenuShops
