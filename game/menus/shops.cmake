# The shops of the kingdom: equipment, pets, combo attacks and skills, abilities, and the
# screens they serve.
set(CW_AREA_SOURCES
  ShopScreens.cpp
  ShopWidgets.cpp
  SkillScreen.cpp
  ShopTexts.cpp
  CoinShop.cpp
  ItemShopManager.cpp
  SwordShopManager.cpp
  HelmetShopManager.cpp
  ArmorShopManager.cpp
  BootShopManager.cpp
  GloveShopManager.cpp
  PetShopManager.cpp
  AttackShopManager.cpp
  AbilityShopManager.cpp
)
