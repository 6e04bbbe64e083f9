#pragma once
// The kingdom's shops in miniature: the tuning table, the profile, a bare knight with his
// eight swords and skin loader, the six pets, the main menu and the three shop screens as the
// game builds them. Saves go to a fresh directory and are counted.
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/knight/KnightController.h"
#include "game/knight/PetsController.h"
#include "game/knight/SkinLoader.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ShopScreens.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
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
        scene_ = std::make_unique<eng::TestScene>(
            [](eng::Scene& s) {
                eng::GameObject& managers = s.CreateObject("Managers");
                managers.AddComponent<Constants>();
                managers.AddComponent<KnightInfosController>();
                eng::GameObject& knight = s.CreateObject("Knight");
                eng::GameObject& swords = s.CreateObject("swords", &knight);
                for (int n = 1; n <= 8; ++n) s.CreateObject("sword" + std::to_string(n), &swords);
                knight.AddComponent<KnightController>().swords = &swords;
                knight.AddComponent<SkinLoader>();
                eng::GameObject& pets = s.CreateObject("Pets");
                for (const char* p : {"Hecky", "Mouse", "Gecko", "Turty", "Gori", "GoriG"})
                    s.CreateObject(p, &pets);
                pets.AddComponent<PetsController>();
                eng::Canvas& canvas = eng::CreateCanvas(s, "Panels", 20);
                MenuManager& menu = s.CreateObject("Menu").AddComponent<MenuManager>();
                ShopScreens::Build(s, canvas.gameObject(), &menu);
            },
            1, 1, "Kingdom");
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
