/*
 * Publishes the scene's balance table through one shared pointer and supplies the starting profile
 * of a new player. Readers go through Table(), which also works before Awake by falling back to a
 * private default table.
 */
#include "game/profile/Constants.h"

#include <memory>
#include <vector>

Constants* Constants::Instance = nullptr;

Constants::Constants() {
    // Only Awake matters here, but start ahead of the components that read the table.
    SetExecutionOrder(-200);
}

Constants::~Constants() {
    // A newer table may have replaced this one in Awake, and its pointer must survive our
    // destruction.
    if (Instance == this) Instance = nullptr;
}

void Constants::Awake() { Instance = this; }

const Constants& Constants::Table() {
    static const Constants defaults;
    return Instance ? *Instance : defaults;
}

int Constants::Lookup(const IntTable& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

float Constants::Lookup(const FloatTable& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? 0.0f : it->second;
}

IntArray Constants::GetDefaultLevelStars() const {
    return std::make_shared<std::vector<std::int32_t>>(75, 0);
}

GameInfos Constants::GetDefaultGameInfos() const {
    auto flags = [](std::size_t n, bool firstOwned) {
        // Each count passed in must equal the length of that field in kGameInfosFields, which
        // GameInfosJson::FromText insists on.
        auto a = std::make_shared<std::vector<bool>>(n, false);
        (*a)[0] = firstOwned;
        return a;
    };
    return GameInfos(1, 0, 1, GetDefaultLevelStars(), 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.0f, 2, flags(6, true),
                     0, 0, 0, 0, 0, 0, flags(6, false), "N.A", flags(8, true), "SWORD1", flags(7, false),
                     "N.A", flags(5, false), "N.A", flags(5, false), "N.A", flags(5, false), "N.A");
}
