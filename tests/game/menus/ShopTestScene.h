#pragma once
// The kingdom as the game builds it (KingdomScene), for the shops: a new player's profile on
// a fresh save directory whose saves are counted, and presses on the screens' buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace shop_test {

class ShopTest : public ::testing::Test {
public:
    void SetUp() override {
        saveDir_.Use("cw-shops");
        profile_test::CountSaves(&saves_);
        Build();
    }
    void TearDown() override {
        scene_.reset();
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        saveDir_.Remove();
    }

    // A new kingdom visit with a new player's profile: the save of an earlier build is gone.
    void Build() {
        scene_.reset();
        std::error_code ec;
        std::filesystem::remove(SaveLoadSystem::GetSavePath(), ec);
        scene_ =
            std::make_unique<eng::TestScene>([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        scene_->Frame();
        saves_ = 0;
    }

    KnightInfosController& profile() const { return *KnightInfosController::Instance; }
    const Constants& table() const { return *Constants::Instance; }
    int saves() const {
        SaveLoadSystem::FlushSaves();  // saves reach the disk on the writer thread
        return saves_;
    }
    eng::TestScene& scene() const { return *scene_; }

    // The saved profile as the next scene would read it.
    GameInfos Saved() const {
        std::optional<GameInfos> g = SaveLoadSystem::LoadGame();
        EXPECT_TRUE(g.has_value());
        return g ? *g : Constants::Instance->GetDefaultGameInfos();
    }

    // Presses the button `name` under the object at `path`: the first object of the scene
    // with the path's first name, then children by name ("imgShop/panel").
    void Click(std::string_view path, std::string_view name) const {
        eng::GameObject* parent = nullptr;
        for (std::size_t from = 0; from <= path.size();) {
            std::size_t to = path.find('/', from);
            if (to == std::string_view::npos) to = path.size();
            const std::string_view part = path.substr(from, to - from);
            parent = parent ? parent->FindChild(part) : scene_->Find(part);
            ASSERT_NE(parent, nullptr) << path;
            from = to + 1;
        }
        eng::GameObject* b = parent->FindChild(name);
        ASSERT_NE(b, nullptr) << name;
        eng::Button* button = b->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
    }

    static void ExpectText(const eng::Text* t, std::string_view text, std::optional<eng::Color> color = {}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), text);
        if (color) {
            EXPECT_EQ(t->color(), *color) << "colour of \"" << t->text() << "\"";
        }
    }
    static bool Shown(const eng::GameObject* o) { return o && o->activeSelf(); }

private:
    profile_test::TestSaveDir saveDir_;
    std::unique_ptr<eng::TestScene> scene_;
    int saves_ = 0;
};

}  // namespace shop_test
