/*
 * Sells two kinds of goods from two tables. Combo attacks are tracked by one number in the
 * profile, comboAttack, while each skill has its own level field and, except for the first, an
 * unlock flag that lifts its overlay. ShowDetail serves both kinds, trying the attacks first, but
 * each kind has its own buy method. Both follow the same order: check, change the profile, Pay,
 * which saves, then redraw what changed.
 */
#include "game/menus/AttackShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Button.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SkillCatalog.h"

AttackShopManager* AttackShopManager::Instance = nullptr;

namespace {

using Shop = AttackShopManager;

// Combo attack N is bought only while exactly N - 1 are owned.
struct ComboAttack {
    // The same key finds the row here and the price and required level in the Constants tables, so
    // it must match in all three.
    std::string_view key;
    int number;
    eng::Button* Shop::*overlay;
    eng::Text* Shop::*caption;
    std::string_view chainMessage;
};
constexpr ComboAttack kAttacks[] = {
    {"ATTACK3", 3, &Shop::btnDisableAttack3, &Shop::txtAttack3Detail, "Unlock Slash Up first"},
    {"ATTACK4", 4, &Shop::btnDisableAttack4, &Shop::txtAttack4Detail, "Unlock Stab first"},
    {"ATTACK5", 5, &Shop::btnDisableAttack5, &Shop::txtAttack5Detail, "Unlock Triple Stabs first"},
    {"ATTACK6", 6, &Shop::btnDisableAttack6, &Shop::txtAttack6Detail, "Unlock 2 Hands Slash first"},
};

const ComboAttack* FindAttack(std::string_view key) {
    for (const ComboAttack& a : kAttacks)
        if (a.key == key) return &a;
    return nullptr;
}

// One line of a skill's effect at its level: prefix, the value, suffix. Percent lines show
// the fraction times 100.
struct EffectLine {
    // A null text marks a line the skill does not use; its min and max are then null too and must
    // not be read.
    eng::Text* Shop::*text = nullptr;
    std::string_view prefix;
    float Constants::*min = nullptr;
    float Constants::*max = nullptr;
    bool percent = true;
};

// The value at upgrade level L, single precision, in this order.
float EffectValue(const Constants& table, const EffectLine& line, int level) {
    const float min = table.*line.min;
    const float max = table.*line.max;
    // Runs straight from min at level 0 to max at level 10. With min 0.2 and max 0.7, level 4
    // gives 0.2 + 0.5 * 4 / 10 = 0.4, shown as 40 for a percent line.
    const float v = min + (max - min) * static_cast<float>(level) / 10.0f;
    return line.percent ? v * 100.0f : v;
}

}  // namespace

// Joins a catalog entry, which holds the rules of sale, with the profile field and widgets of this
// page. The entry is a reference, so the catalog must outlive the table.
struct AttackShopManager::Skill {
    const SkillEntry& entry;  // key, slot, price, required level and prerequisite
    int KnightInfosController::*level;
    std::string_view chainMessage;
    eng::Button* Shop::*overlay;  // none for the first skill, which is always unlocked
    EffectLine lines[2];
    eng::Text* Shop::*caption;
    eng::Text* Shop::*levelLine;
};

namespace {

using KIC = KnightInfosController;
// Rows take their catalog entry by index, so reordering kSkillCatalog would pair keys and prices
// with the wrong level fields, messages and widgets.
const Shop::Skill kSkills[] = {
    {kSkillCatalog[0],
     &KIC::skill1Level,
     {},
     nullptr,
     {{&Shop::txtSkill1Ability1, "Damage : +", &Constants::SKILL1_MIN_DAMAGE, &Constants::SKILL1_MAX_DAMAGE,
       true},
      {}},
     &Shop::txtSkill1Detail,
     &Shop::txtSkill1Level},
    {kSkillCatalog[1],
     &KIC::speedBoostLevel,
     {},
     &Shop::btnDisableSpeedBoost,
     {{&Shop::txtSpeedBoostAbility1, "Speed : +", &Constants::SPEED_BOOST_MIN_BONUS,
       &Constants::SPEED_BOOST_MAX_BONUS, true},
      {}},
     &Shop::txtSpeedBoostDetail,
     &Shop::txtSpeedBoostLevel},
    {kSkillCatalog[2],
     &KIC::skill2Level,
     "Unlock Speed Boost first",
     &Shop::btnDisableSkill2,
     {{&Shop::txtSkill2Ability1, "Damage : +", &Constants::SKILL2_MIN_DAMAGE, &Constants::SKILL2_MAX_DAMAGE,
       true},
      {&Shop::txtSkill2Ability2, "Poison duration : +", &Constants::SKILL2_MIN_POISON_DURATION,
       &Constants::SKILL2_MAX_POISON_DURATION, false}},
     &Shop::txtSkill2Detail,
     &Shop::txtSkill2Level},
    {kSkillCatalog[3],
     &KIC::defenseBoostLevel,
     "Unlock Ice Spell first",
     &Shop::btnDisableDefenseBoost,
     {{&Shop::txtDefenseBoostAbility1, "Increase Defense : +", &Constants::MIN_DEFENSE_BOOST,
       &Constants::MAX_DEFENSE_BOOST, true},
      {}},
     &Shop::txtDefenseBoostDetail,
     &Shop::txtDefenseBoostLevel},
    {kSkillCatalog[4],
     &KIC::skill3Level,
     "Unlock Defense Boost first",
     &Shop::btnDisableSkill3,
     {{&Shop::txtSkill3Ability1, "Damage : +", &Constants::SKILL3_MIN_DAMAGE, &Constants::SKILL3_MAX_DAMAGE,
       true},
      {&Shop::txtSkill3Ability2, "Slow down emeny : +", &Constants::SKILL3_MIN_SLOW_DOWN_PERCENTAGE,
       &Constants::SKILL3_MAX_SLOW_DOWN_PERCENTAGE, true}},
     &Shop::txtSkill3Detail,
     &Shop::txtSkill3Level},
    {kSkillCatalog[5],
     &KIC::finalLevel,
     "Unlock Tornado first",
     &Shop::btnDisableFinal,
     {{&Shop::txtFinalAbility1, "Fire Damage : +", &Constants::FINAL_MIN_DAMAGE, &Constants::FINAL_MAX_DAMAGE,
       true},
      {&Shop::txtFinalAbility2, "Fire Duration : +", &Constants::FINAL_MIN_DURATION,
       &Constants::FINAL_MAX_DURATION, false}},
     &Shop::txtFinalDetail,
     &Shop::txtFinalLevel},
};

const Shop::Skill* FindSkill(std::string_view key) {
    for (const Shop::Skill& s : kSkills)
        if (s.entry.key == key) return &s;
    return nullptr;
}

}  // namespace

AttackShopManager::~AttackShopManager() {
    if (Instance == this) Instance = nullptr;
}

void AttackShopManager::Awake() { Instance = this; }

void AttackShopManager::OpenShop() { ShowAttacks(); }

void AttackShopManager::ShowOverlay(eng::Button* overlay, bool shown) {
    // SetActive acts on the button's whole object, so a hidden overlay no longer covers its card.
    if (overlay) overlay->gameObject().SetActive(shown);
}

void AttackShopManager::ShowAttacks() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    // comboAttack is the highest attack owned: at 4, the overlays of 3 and 4 are hidden and those
    // of 5 and 6 shown.
    for (const ComboAttack& a : kAttacks) ShowOverlay(this->*a.overlay, profile->comboAttack < a.number);
    // Skills go by their unlock flag, not their level, so a purchase has to update both.
    for (const Skill& s : kSkills)
        if (s.overlay) ShowOverlay(this->*s.overlay, !IsSet(profile->isSkillUnlockeds, s.entry.slot));
}

void AttackShopManager::ShowSkillDetail(const Skill& skill, int level) {
    const Constants& table = Constants::Table();
    for (const EffectLine& line : skill.lines) {
        // One-effect skills leave their second line empty; going on would apply null member
        // pointers.
        if (!line.text) continue;
        ShopTexts::Set(this->*line.text, std::string(line.prefix) +
                                             ShopTexts::Amount(EffectValue(table, line, level)) +
                                             (line.percent ? "%" : "s"));
    }
    const bool full = level >= kMaxSkillLevel;
    if (full)
        ShopTexts::Set(this->*skill.caption, "MAX", ShopTexts::kEquippedGreen);
    else
        ShopTexts::SetPrice(this->*skill.caption, table.*skill.entry.price, ShopTexts::kWhite);
    ShopTexts::Set(this->*skill.levelLine, "Level\n" + std::to_string(level) + "/10");
}

void AttackShopManager::ShowDetail(std::string_view attackName) {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    if (const ComboAttack* a = FindAttack(attackName)) {
        if (profile->comboAttack >= a->number)
            ShopTexts::Set(this->*a->caption, "UNLOCKED", ShopTexts::kEquippedGreen);
        else
            ShopTexts::SetPrice(this->*a->caption,
                                Constants::Lookup(Constants::Table().ATTACKS_PRICE, a->key),
                                ShopTexts::kWhite);
        // Attack and skill keys are looked up in turn; a match here ends the search.
        return;
    }
    if (const Skill* s = FindSkill(attackName)) ShowSkillDetail(*s, profile->*s->level);
}

void AttackShopManager::OnButtonBuyPressed(std::string_view attackName) {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    const int coins = profile->totalCoins;
    const int knightLevel = profile->level;
    const int owned = profile->comboAttack;
    const ComboAttack* a = FindAttack(attackName);
    if (!a || owned >= a->number) return;
    // With 3 owned, ATTACK5 stops here because 3 < 4, while ATTACK4 goes on because 3 is not below
    // 3. The chain message comes before any price or level check, so it is the only one shown.
    if (owned < a->number - 1) {
        Notify(a->chainMessage);
        return;
    }
    const int price = Constants::Lookup(Constants::Table().ATTACKS_PRICE, a->key);
    const int requiredLevel = Constants::Lookup(Constants::Table().ATTACKS_REQUIRED_LEVEL, a->key);
    if (!CanBuy(coins, price, knightLevel, requiredLevel)) return;

    // Set before Pay so that the save includes the new attack.
    profile->comboAttack = a->number;
    Pay(*profile, coins, price);
    ShopTexts::Set(this->*a->caption, "UNLOCKED", ShopTexts::kEquippedGreen);
    ShowOverlay(this->*a->overlay, false);
}

void AttackShopManager::OnButtonBuySkillPressed(std::string_view skillName) {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    const Constants& table = Constants::Table();
    const int coins = profile->totalCoins;
    const int knightLevel = profile->level;
    const Skill* s = FindSkill(skillName);
    if (!s) return;
    // A reference into the profile, so the increment below changes the saved record itself and the
    // redraw at the end sees the new level.
    int& level = profile->*s->level;
    if (level >= kMaxSkillLevel) return;

    // Each failing check overwrites the message before it: the last one is what shows.
    const bool chained = s->entry.prerequisite < 0 ||
                         IsSet(profile->isSkillUnlockeds, static_cast<std::size_t>(s->entry.prerequisite));
    if (!chained) Notify(s->chainMessage);
    // CanBuy runs even when the chain check has failed, because it may replace the chain message
    // with its own.
    const bool affordable = CanBuy(coins, table.*s->entry.price, knightLevel, table.*s->entry.requiredLevel);
    if (!chained || !affordable) return;

    ++level;
    // Repeated at every level bought, which does no harm: the flag simply stays set. The first
    // skill has no overlay and its flag is not touched here.
    if (s->overlay) Set(profile->isSkillUnlockeds, s->entry.slot);
    Pay(*profile, coins, table.*s->entry.price);
    if (s->overlay) ShowOverlay(this->*s->overlay, false);
    ShowSkillDetail(*s, level);
}
