// The knight's equipment on his body parts, and the moods over him.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"
#include "game/knight/DeadEmotionController.h"
#include "game/knight/EmotionController.h"
#include "game/knight/KnightController.h"
#include "game/knight/SkinLoader.h"
#include "game/scenes/ScenePieces.h"
#include "tests/game/knight/LooksTestScene.h"

namespace looks_test {
namespace {

// Keys of the map Look() builds. Expected() must list these same twelve names, since the tests
// compare whole maps and one extra or absent key makes them differ.
const char* const kParts[] = {"head",         "body",          "upperLeftArm", "upperRightArm",
                              "lowerLeftArm", "lowerRightArm", "leftHand",     "rightHand",
                              "upperLeftLeg", "upperRightLeg", "lowerLeftLeg", "lowerRightLeg"};

// Profile keys for the four slots, such as "HELMET2", with "N.A" for an empty one. The order of
// the fields matters because the cases fill them by position.
struct Outfit {
    const char *helmet, *armor, *glove, *boot;
};

// ---- Equipment ------------------------------------------------------------------------------

class SkinTest : public ProfileSceneTest {
public:
    // The level's knight, dressed from a profile wearing `outfit`.
    void BuildKnight(Outfit outfit) {
        // The outfit is captured by value, so the callback does not depend on this function's
        // argument staying alive. The pointers inside it refer to string literals, which last for
        // the whole program.
        BuildLevel([outfit](KnightInfosController& p) {
            p.helmet = outfit.helmet;
            p.armor = outfit.armor;
            p.glove = outfit.glove;
            p.boot = outfit.boot;
        });
        // An ASSERT macro returns from the function it stands in, which is why this helper returns
        // void and is not given a result to hand back.
        ASSERT_NE(KnightController::Instance, nullptr);
        knight_ = &KnightController::Instance->gameObject();
        skin_ = knight_->GetComponent<SkinLoader>();
        // Some tests build several levels in a row, so this also shows that Instance has moved on
        // to the newest knight's loader.
        ASSERT_EQ(SkinLoader::Instance, skin_);
    }

    // Null both when the rig has no such part and when the part has no renderer. Path() turns
    // either into "(blank)".
    eng::SpriteRenderer* Renderer(const char* part) const {
        eng::GameObject* g = ScenePieces::Part(*knight_, part);
        return g ? g->GetComponent<eng::SpriteRenderer>() : nullptr;
    }
    // "(blank)" stands for a missing part, a part without a renderer and a renderer with an empty
    // sprite alike, so a test can compare text without checking pointers first.
    std::string Path(const char* part) const {
        eng::SpriteRenderer* r = Renderer(part);
        return r && !r->sprite().empty() ? r->sprite().path() : std::string("(blank)");
    }
    // Returns a copy, so a test can take a look, edit the entries it expects to change and compare
    // the result with a later look.
    std::map<std::string, std::string> Look() const {
        std::map<std::string, std::string> look;
        for (const char* part : kParts) look[part] = Path(part);
        return look;
    }

    // Neither pointer owns anything. Both point into the current scene and are set again by
    // BuildKnight().
    eng::GameObject* knight_ = nullptr;
    SkinLoader* skin_ = nullptr;
};

// Each prefix ends in a slash, so cutting H.size() characters off a helmet's path leaves the bare
// item name.
const std::string H = "Graphic/Characters/Knight/Helmets/";
const std::string A = "Graphic/Characters/Knight/Armors/";
const std::string G = "Graphic/Characters/Knight/Gloves/";
const std::string B = "Graphic/Characters/Knight/Boots/";

// Spreads seven file names over twelve parts. Armor covers the body and upper arms, gloves the
// lower arms and hands, boots both halves of the legs. Left and right share one picture except for
// the hands: "hand2" becomes "left_hand2" and "right_hand2".
std::map<std::string, std::string> Expected(const std::string& head, const std::string& body,
                                            const std::string& upperArm, const std::string& lowerArm,
                                            const std::string& hand, const std::string& upperLeg,
                                            const std::string& lowerLeg) {
    return {{"head", H + head},
            {"body", A + body},
            {"upperLeftArm", A + upperArm},
            {"upperRightArm", A + upperArm},
            {"lowerLeftArm", G + lowerArm},
            {"lowerRightArm", G + lowerArm},
            {"leftHand", G + "left_" + hand},
            {"rightHand", G + "right_" + hand},
            {"upperLeftLeg", B + upperLeg},
            {"upperRightLeg", B + upperLeg},
            {"lowerLeftLeg", B + lowerLeg},
            {"lowerRightLeg", B + lowerLeg}};
}

TEST_F(SkinTest, TheProfilesEquipmentDressesEveryPartBeforeTheFirstFrame) {
    struct Case {
        Outfit outfit;
        std::map<std::string, std::string> look;
    } cases[] = {
        // Nothing on: the bare parts.
        {{"N.A", "N.A", "N.A", "N.A"},
         Expected("helmet0", "armor0", "upper_arm0", "glove0", "hand0", "upper_leg0", "boot0")},
        // Glove 4 borrows the hands of glove 2; boots below 3 keep the plain thighs.
        {{"HELMET2", "ARMOR3", "GLOVE4", "BOOT2"},
         Expected("helmet2", "armor3", "upper_arm3", "glove4", "hand2", "upper_leg0", "boot2")},
        {{"HELMET7", "ARMOR5", "GLOVE5", "BOOT3"},
         Expected("helmet7", "armor5", "upper_arm5", "glove5", "hand5", "upper_leg3", "boot3")},
        {{"HELMET1", "ARMOR1", "GLOVE2", "BOOT5"},
         Expected("helmet1", "armor1", "upper_arm1", "glove2", "hand2", "upper_leg5", "boot5")},
        // One slot filled, the rest bare.
        {{"N.A", "N.A", "GLOVE3", "N.A"},
         Expected("helmet0", "armor0", "upper_arm0", "glove3", "hand3", "upper_leg0", "boot0")},
    };
    // Each case gets a level of its own. The look is read straight after the build, with no
    // Frames() call here that could let a late change of clothes pass.
    for (const Case& c : cases) {
        BuildKnight(c.outfit);
        EXPECT_EQ(Look(), c.look) << c.outfit.helmet << " " << c.outfit.armor << " " << c.outfit.glove << " "
                                  << c.outfit.boot;
        // The loader keeps the item name in lower case and without its folder: HELMET2 gives
        // "helmet2", and an empty slot gives "helmet0".
        EXPECT_EQ(skin_->helmet, c.look.at("head").substr(H.size()));
    }
}

TEST_F(SkinTest, EveryItemTheShopsSellHasArtForAllItsParts) {
    BuildKnight({"N.A", "N.A", "N.A", "N.A"});
    // The count is the highest item number, not the number of items. The loop below includes both
    // ends, so HELMET with 7 loads helmet0 to helmet7, eight in all.
    struct Family {
        const char* key;
        int count;
        void (SkinLoader::*load)(std::string_view);
    } families[] = {{"HELMET", 7, &SkinLoader::LoadHead},
                    {"ARMOR", 5, &SkinLoader::LoadBody},
                    {"GLOVE", 5, &SkinLoader::LoadArms},
                    {"BOOT", 5, &SkinLoader::LoadLegs}};
    for (const Family& f : families)
        for (int n = 0; n <= f.count; ++n) {
            // Through std::invoke: GCC 12 under -fsanitize=vptr miscompiles (member->*pmf)() here.
            std::invoke(f.load, skin_, SkinLoader::ItemName(std::string(f.key) + std::to_string(n), ""));
            // All twelve parts are checked after every load, not just the family's own, so a
            // loader that blanks somebody else's part is caught too.
            for (const char* part : kParts) EXPECT_NE(Path(part), "(blank)") << f.key << n << " " << part;
        }
}

TEST_F(SkinTest, AShopChangeRedressesAtOnceAndItemZeroTakesItOff) {
    BuildKnight({"HELMET1", "ARMOR2", "GLOVE1", "BOOT1"});
    const auto before = Look();

    skin_->LoadHead("helmet6");
    auto look = before;
    // Only the entries that should change are edited, then the whole map is compared. A loader
    // that touched any other part would fail here.
    look["head"] = H + "helmet6";
    EXPECT_EQ(Look(), look);

    skin_->LoadLegs("boot4");
    // BOOT1 showed the plain thighs, upper_leg0. Boot 4 is past the limit of 3, so the thighs
    // change along with the lower legs.
    look["upperLeftLeg"] = look["upperRightLeg"] = B + "upper_leg4";
    look["lowerLeftLeg"] = look["lowerRightLeg"] = B + "boot4";
    EXPECT_EQ(Look(), look);

    // Keys as the profile stores them are taken as well.
    skin_->LoadBody("ARMOR4");
    look["body"] = A + "armor4";
    look["upperLeftArm"] = look["upperRightArm"] = A + "upper_arm4";
    EXPECT_EQ(Look(), look);

    // Taking everything off.
    skin_->LoadHead("helmet0");
    skin_->LoadBody("armor0");
    skin_->LoadArms("glove0");
    skin_->LoadLegs("boot0");
    EXPECT_EQ(Look(), Expected("helmet0", "armor0", "upper_arm0", "glove0", "hand0", "upper_leg0", "boot0"));

    // The next frames (the rig's animation among them) keep the new look.
    Frames(10);
    EXPECT_EQ(Look(), Expected("helmet0", "armor0", "upper_arm0", "glove0", "hand0", "upper_leg0", "boot0"));
}

TEST_F(SkinTest, NamesThatAreNoItemChangeNothing) {
    BuildKnight({"HELMET3", "ARMOR3", "GLOVE3", "BOOT3"});
    const auto before = Look();
    // None of these ends in an item number. Each one goes to all four loaders, so a loader must
    // turn down a malformed name of its own family as well as those of the others.
    for (const char* name : {"N.A", "", "helmet", "glove-x", "BOOTS"}) {
        skin_->LoadHead(name);
        skin_->LoadBody(name);
        skin_->LoadArms(name);
        skin_->LoadLegs(name);
        EXPECT_EQ(Look(), before) << '"' << name << '"';
    }
    // A refused name must leave the stored item alone too, not only the pictures.
    EXPECT_EQ(skin_->helmet, "helmet3");
}

TEST_F(SkinTest, AnItemWithoutArtLeavesItsPartsBlankAndTheOthersAlone) {
    BuildKnight({"HELMET3", "ARMOR3", "GLOVE3", "BOOT3"});
    auto look = Look();
    // Unlike a malformed name, this one is well formed but lies past the last helmet, 7. The part
    // goes blank instead of keeping helmet3.
    skin_->LoadHead("helmet9");
    look["head"] = "(blank)";
    EXPECT_EQ(Look(), look);
    skin_->LoadArms("glove8");
    // A glove covers four parts, and all of them go blank. The upper arms belong to the armor and
    // keep armor 3's picture.
    look["lowerLeftArm"] = look["lowerRightArm"] = look["leftHand"] = look["rightHand"] = "(blank)";
    EXPECT_EQ(Look(), look);
    // Back to an item that exists.
    skin_->LoadHead("helmet2");
    look["head"] = H + "helmet2";
    EXPECT_EQ(Look(), look);
}

TEST_F(SkinTest, ALoaderWithoutPartsOrProfileDoesNothing) {
    // By hand: the level's knight has every part.
    Build({}, [](eng::Scene& s) {
        eng::GameObject& k = s.CreateObject("Bare");
        // Gives two kinds of gap: the head exists but cannot show a sprite, while the legs are not
        // there at all. The two loads below go through one each.
        s.CreateObject("head", &k);  // no renderer
        k.AddComponent<SkinLoader>().FindParts(k);
    });
    ASSERT_NE(SkinLoader::Instance, nullptr);
    SkinLoader::Instance->LoadHead("helmet2");
    SkinLoader::Instance->LoadLegs("boot5");
    // The item is remembered even though there was no part to put it on.
    EXPECT_EQ(SkinLoader::Instance->boot, "boot5");
}

// Two knights side by side, bare and in full gear, drawn headless.
TEST_F(SkinTest, TwoOutfitsLookDifferentOnScreen) {
    const int w = 960, h = 540;
    const float orthoSize = 1.0f;                 // 2 world units tall
    const float pxPerUnit = h / (2 * orthoSize);  // 270
    eng::HeadlessRenderDevice device(w, h);
    ASSERT_TRUE(device.ok());
    eng::SpriteStore& store = eng::SpriteStore::Main();
    // The store is shared by the whole program and now points at a local device, so it has to be
    // reset before this test returns. The scale works out as 270 / 100 = 2.7.
    store.SetDevice(&device, pxPerUnit / 100);
    eng::Display::SetView(w, h);

    SkinLoader* geared = nullptr;
    // By hand: a level holds one knight, and this compares two side by side.
    Build({}, [&](eng::Scene& s) {
        eng::GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0.2f, -10});
        auto& camera = cam.AddComponent<eng::Camera>();
        camera.SetOrthographicSize(orthoSize);
        camera.SetBackgroundColor({0.56f, 0.82f, 0.94f, 1});
        for (int i = 0; i < 2; ++i) {
            eng::GameObject& k = ScenePieces::Rig(s, "knight", nullptr);
            k.SetName(i == 0 ? "Bare" : "Geared");
            // The view is 2 * 960 / 540, about 3.56 units wide, so knights at -0.9 and 0.9 both
            // fit with room between them.
            k.transform().SetPosition({i == 0 ? -0.9f : 0.9f, 0, 0});
            auto& loader = k.AddComponent<SkinLoader>();
            loader.FindParts(k);
            if (i == 1) geared = &loader;
        }
    });
    geared->LoadHead("helmet7");
    geared->LoadBody("armor5");
    geared->LoadArms("glove5");
    geared->LoadLegs("boot5");
    eng::RenderWorld::Of(scene()).Draw(device);

    // The same box around each knight, compared pixel by pixel.
    const int boxW = 200, boxTop = 20, boxBottom = 520;
    // 0.9 units are 243 pixels, so the boxes start at 480 - 243 - 100 = 137 and 480 + 243 - 100 =
    // 623. At 200 pixels wide they neither overlap nor leave the picture.
    const int bareX = static_cast<int>(w / 2 - 0.9f * pxPerUnit) - boxW / 2;
    const int gearX = static_cast<int>(w / 2 + 0.9f * pxPerUnit) - boxW / 2;
    // Taken from a corner outside both boxes, where only the background is drawn.
    const std::uint32_t sky = device.PixelAt(2, 2);
    int figure = 0, differing = 0;
    for (int y = boxTop; y < boxBottom; ++y)
        for (int x = 0; x < boxW; ++x) {
            const std::uint32_t a = device.PixelAt(bareX + x, y), b = device.PixelAt(gearX + x, y);
            // Counts the bare knight's pixels only; the next line compares the same offset in both
            // boxes.
            figure += a != sky;
            differing += a != b;
        }
    // Each box holds 200 * 500 = 100000 pixels, so the bare knight must fill over a fifth of his.
    // This rules out an empty picture.
    EXPECT_GT(figure, 20000);
    EXPECT_GT(differing, figure / 4);

    // CW_LOOKS_SHOTS=<folder> keeps the picture.
    if (const char* dir = std::getenv("CW_LOOKS_SHOTS")) {
        const std::filesystem::path file = std::filesystem::path(dir) / "knight-outfits.png";
        std::string error;
        EXPECT_TRUE(device.SavePng(file.string(), &error)) << error;
        std::cout << "outfits drawn to " << file.string() << "\n";
    }

    Close();  // the scene's sprites go before the device
    // The device is a local variable, so the shared store must let go of it before it is
    // destroyed.
    store.SetDevice(nullptr, 1);
    eng::Display::SetView(1920, 1080);
}

// ---- Moods ----------------------------------------------------------------------------------

const char* const kMoods[] = {"Laugh", "Smile", "Anxious", "Worry"};

class EmotionTest : public ProfileSceneTest {
public:
    // The icons over the level's knight.
    void BuildMoods() {
        BuildLevel({});
        emotions_ = EmotionController::Instance;
        ASSERT_NE(emotions_, nullptr);
        dead_ = emotions_->deadEmotion;
        ASSERT_NE(dead_, nullptr);
        // Read from the level's own skull, so the expected rise follows whatever speed the scene
        // sets.
        skullSpeed_ = dead_->GetComponent<DeadEmotionController>()->speed;
    }
    // The moods shown, in child order.
    std::string Shown() const {
        // Names are joined by a space, such as "Laugh Worry", and the text is empty when no icon
        // is up. Comparing with a single name therefore also proves that the others are hidden.
        std::string shown;
        for (const char* mood : kMoods)
            if (emotions_->gameObject().FindChild(mood)->activeSelf())
                shown += std::string(shown.empty() ? "" : " ") + mood;
        return shown;
    }

    EmotionController* emotions_ = nullptr;
    eng::GameObject* dead_ = nullptr;
    float skullSpeed_ = 0;
};

TEST_F(EmotionTest, EachMoodShowsItsOwnIconAndAnUnknownOneNothing) {
    for (const char* mood : kMoods) {
        // A new level for each mood, because an icon stays up for seconds and would still be shown
        // beside the next one.
        BuildMoods();
        emotions_->ShowEmotion(mood);
        EXPECT_EQ(Shown(), mood);
        EXPECT_FALSE(dead_->activeSelf());
    }
    BuildMoods();
    emotions_->ShowEmotion("Angry");
    // Names are matched with their case, so "laugh" is as unknown as "Angry".
    emotions_->ShowEmotion("laugh");
    Frames(3);
    EXPECT_EQ(Shown(), "");
}

TEST_F(EmotionTest, AMoodGoesAwaySevenSecondsOfGameTimeLater) {
    BuildMoods();
    Frames(5);
    const float shownAt = Time();
    emotions_->ShowEmotion("Smile");
    Seconds(3);
    // The pause panel stops game time, and the countdown with it.
    eng::Time::SetTimeScale(0);
    // With the 3 seconds before, this makes 13, well past 7. A countdown that ignored the time
    // scale would have hidden the icon by now.
    Seconds(10);
    // EXPECT, not ASSERT, so that a failure still reaches the line that sets the time scale back
    // to 1.
    EXPECT_EQ(Shown(), "Smile");
    eng::Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return Shown().empty(); }, 60 * 10));
    // Time() stood still during the pause, so the difference is game time alone. The tolerance is
    // a frame and a half.
    EXPECT_NEAR(Time() - shownAt, 7, 1.5f / 60);
}

TEST_F(EmotionTest, ShownAgainWhileUpTheFirstCountdownHidesIt) {
    BuildMoods();
    const float first = Time();
    emotions_->ShowEmotion("Laugh");
    Seconds(3);
    emotions_->ShowEmotion("Laugh");
    emotions_->ShowEmotion("Worry");
    // Both icons are up until Laugh goes, and the text is then "Laugh Worry", so this cannot pass
    // early. Laugh must leave at 7 seconds, counted from its first showing, and not at 3 + 7 = 10.
    ASSERT_TRUE(RunUntil([&] { return Shown() == "Worry"; }, 60 * 10));
    EXPECT_NEAR(Time() - first, 7, 1.5f / 60);
    ASSERT_TRUE(RunUntil([&] { return Shown().empty(); }, 60 * 10));
    // Worry was first shown at 3 seconds and has its own countdown, so it leaves at 10. The
    // tolerance is wider because the span also includes the 3 second wait.
    EXPECT_NEAR(Time() - first, 10, 3.0f / 60);
}

TEST_F(EmotionTest, TheSkullRisesFromTheFallenKnightsXAndStays) {
    BuildMoods();
    Frames(2);
    emotions_->ShowDeadEmotion(-3.25f);
    EXPECT_TRUE(dead_->activeSelf());
    EXPECT_FLOAT_EQ(dead_->transform().position().x, -3.25f);
    EXPECT_FLOAT_EQ(dead_->transform().position().y, EmotionController::kDeadEmotionY);
    EXPECT_FLOAT_EQ(dead_->transform().position().z, 0);
    EXPECT_EQ(Shown(), "");
    const float shownAt = Time();
    // Far longer than the 7 seconds a mood lasts, so a skull with a countdown would be gone.
    Seconds(20);
    EXPECT_TRUE(dead_->activeSelf());
    // With a speed of zero the height check below would also pass for a skull that never moved.
    EXPECT_GT(skullSpeed_, 0);
    // Start height plus speed times elapsed game time, give or take the distance covered in two
    // frames.
    EXPECT_NEAR(dead_->transform().position().y,
                EmotionController::kDeadEmotionY + skullSpeed_ * (Time() - shownAt), skullSpeed_ * 2 / 60);
    EXPECT_FLOAT_EQ(dead_->transform().position().x, -3.25f);
}

}  // namespace
}  // namespace looks_test
