#include "apps/castlewatch/ContentSetup.h"

#include <cstdio>
#include <vector>

#include "apps/castlewatch/CommandLine.h"
#include "engine/core/ContentDir.h"
#include "game/level/LevelData.h"

namespace {

// What a content directory must hold before the game opens a window: a folder counts when it
// holds something. Checked up front so a broken install is one message, not a crash or an
// empty screen halfway through a battle.
std::vector<std::string> ContentTheGameNeeds() {
    std::vector<std::string> needs = {
        "Graphic/Backgrounds",
        "Graphic/Castle",
        "Graphic/Characters",
        "Graphic/Enemies",
        "Graphic/Kingdom",
        "Graphic/Rigs",
        "Graphic/UI",
        "animation/knight.controller.json",
        "audio",
        "input/bindings.json",
        "ads/ads.json",
        "ui",
    };
    for (int level = 1; level <= LevelData::kMaxLevel; ++level)
        needs.push_back(LevelData::PathForLevel(level, "").substr(1));  // "levels/level-NN.json"
    return needs;
}

}  // namespace

int UseContent(const std::string& given) {
    std::string error;
    if (!eng::ContentDir::Locate(given, ContentTheGameNeeds(), error)) {
        std::fprintf(stderr, "castlewatch: %s\n", error.c_str());
        return kExitFailure;
    }
    return -1;
}
