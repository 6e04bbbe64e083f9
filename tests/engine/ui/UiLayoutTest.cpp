// The layout reader and builder on small hand-written layouts: the game's own layouts are read
// by the scenes' tests (tests/game/ui); these reach the broken files the game never ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutBuild.h"

namespace eng {
namespace {

// An art folder holding one picture, "Graphic/ok".
class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed does not change between the tests of one run, so they all get the same folder
        // name; each test has to leave the folder gone for the next one.
        root_ = std::filesystem::temp_directory_path() /
                ("cw-uilayout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Makes the root and its subfolder in one call. It has to come before the write below,
        // because an ofstream creates no folders and would fail without a word, leaving
        // "Graphic/ok" without a file.
        std::filesystem::create_directories(root_ / "Graphic");
        // The stream is a temporary that closes at the end of the statement, so the picture is on
        // disk before a test parses anything.
        std::ofstream(root_ / "Graphic" / "ok.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // "ui/test.json" is never written to disk: it is the label that errors begin with. Art names
    // are looked up under root_, and the predicate makes "Jump" and "Pause" the only key bindings,
    // which is why "Jmup" is refused.
    UiLayout::LoadResult Parse(const std::string& text) {
        return UiLayout::Parse(text, "ui/test.json", root_.string(),
                               [](std::string_view b) { return b == "Jump" || b == "Pause"; });
    }

    std::filesystem::path root_;
};

TEST_F(UiLayoutTest, ABrokenLayoutNamesTheFileAndTheField) {
    // Each text goes wrong in one place, and the error gives the path to it with indices counted
    // from 0: in the colour [1, 2, 0] the 2 is color[1]. The text widget names art that does
    // exist, so its error can only be about the field itself.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[", "ui/test.json: is not valid JSON"},
        {"{}", "ui/test.json: widgets: is missing"},
        {R"({"widgets": [{"type": "image"}]})", "ui/test.json: widgets[0].name: is missing"},
        {R"({"widgets": [{"name": "a", "type": "picture"}]})",
         "ui/test.json: widgets[0].type: \"picture\" is none of \"object\", \"image\", \"text\", \"button\", "
         "\"slider\""},
        {R"({"widgets": [{"name": "a", "type": "image", "art": "Graphic/gone"}]})",
         "ui/test.json: widgets[0].art: names no art file (Graphic/gone.svg)"},
        {R"({"widgets": [{"name": "a", "type": "object", "children": [
             {"name": "b", "type": "button", "binding": "Jmup"}]}]})",
         "ui/test.json: widgets[0].children[0].binding: \"Jmup\" is no key binding"},
        {R"({"widgets": [{"name": "a", "type": "text", "art": "Graphic/ok"}]})",
         "ui/test.json: widgets[0].art: is not a known field"},
        {R"({"widgets": [{"name": "a", "type": "image", "size": [10]}]})",
         "ui/test.json: widgets[0].size: must be two numbers [x, y]"},
        {R"({"widgets": [{"name": "a", "type": "image", "color": [1, 2, 0]}]})",
         "ui/test.json: widgets[0].color[1]: must lie between 0 and 1"},
        {R"({"widgets": [{"name": "a", "type": "image", "centre": [1, 1], "anchor": [0, 0]}]})",
         "ui/test.json: widgets[0].centre: cannot be given with an anchor or a position"},
        {R"({"widgets": [{"name": "a", "type": "image", "sameAs": "b"}]})",
         "ui/test.json: widgets[0].sameAs: names no earlier sibling \"b\""},
        {R"({"widgets": [{"name": "a", "type": "image", "fill": {"method": "radial", "origin": "middle"}}]})",
         "ui/test.json: widgets[0].fill.origin: \"middle\" is none of \"bottom\", \"right\", \"top\", "
         "\"left\""},
        {R"({"widgets": [{"name": "a", "type": "button", "label": {"fontSize": 20}}]})",
         "ui/test.json: widgets[0].label.text: is missing"},
        {R"({"canvas": {"name": "HUD", "order": 1.5}, "widgets": []})",
         "ui/test.json: canvas.order: must be a whole number"},
    };
    for (const auto& c : cases) {
        // A refused layout gives a null layout and a message. EXPECT rather than ASSERT lets the
        // remaining cases run after a mismatch, and the printed JSON tells which one failed.
        UiLayout::LoadResult r = Parse(c.text);
        EXPECT_EQ(r.layout, nullptr) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    // Load goes to the disk, unlike Parse. Its message is only searched for the file name and
    // reason, since the folder in front of them differs between machines and runs.
    UiLayout::LoadResult missing = UiLayout::Load((root_ / "none.json").string());
    EXPECT_EQ(missing.layout, nullptr);
    EXPECT_NE(missing.error.find("none.json: cannot be read"), std::string::npos) << missing.error;
}

TEST_F(UiLayoutTest, TheNamesCodeFindsAreCheckedForOneWidgetOfTheirKind) {
    // Two siblings called "slot" are no parse error. The repeated name matters only when
    // CheckBinding is asked for it.
    UiLayout::LoadResult r = Parse(R"({"widgets": [
        {"name": "panel", "type": "image", "children": [
            {"name": "slot", "type": "image"}, {"name": "slot", "type": "image"},
            {"name": "go", "type": "button"}, {"name": "title", "type": "text"}]}]})");
    ASSERT_TRUE(r.layout) << r.error;
    const UiLayout& l = *r.layout;
    // An empty error means the name can be bound. "title" is the fourth child of the only top
    // widget, hence widgets[0].children[3] in its message.
    const struct {
        const char* name;
        UiLayout::Kind kind;
        const char* error;
    } cases[] = {
        {"go", UiLayout::Kind::Button, ""},
        // A button is drawn by its image, and any widget is an object.
        {"go", UiLayout::Kind::Image, ""},
        {"title", UiLayout::Kind::Object, ""},
        {"title", UiLayout::Kind::Button,
         "ui/test.json: title: is a text at widgets[0].children[3]; the game needs a button"},
        {"slot", UiLayout::Kind::Image, "ui/test.json: slot: names 2 widgets; the game needs exactly one"},
        {"gone", UiLayout::Kind::Slider,
         "ui/test.json: gone: is missing (the game finds a slider by that name)"},
    };
    for (const auto& c : cases) EXPECT_EQ(l.CheckBinding(c.name, c.kind), c.error) << c.name;
}

TEST_F(UiLayoutTest, BuildsTheWidgetsWithTheirPlacesLooksAndOrder) {
    UiLayout::LoadResult r = Parse(R"({
      "canvas": {"name": "HUD", "order": 7},
      "widgets": [
        {"name": "panel", "type": "image", "anchor": [0.5, 1], "position": [0, -80], "size": [600, 100],
         "touches": false, "scale": 0.5, "children": [
          {"name": "dim", "type": "image", "stretch": true, "color": [1, 1, 1, 0.5]},
          {"name": "title", "type": "text", "text": "Paused", "fontSize": 64, "bold": true, "wrap": false,
           "align": "upperLeft", "shadow": {"color": [0, 0, 0, 1], "offset": [3, -3]}}]},
        {"name": "jump", "type": "button", "centre": [1600, 990], "size": [150, 150], "binding": "Jump",
         "handsOverOnSlide": true, "label": {"text": "Go", "fontSize": 40, "bold": true, "offset": [30, 0]}},
        {"name": "cover", "type": "image", "sameAs": "jump", "fill": {"method": "radial", "origin": "top"},
         "active": false},
        {"name": "volume", "type": "slider", "position": [40, 60], "size": [400, 30], "value": 0.25}
      ]})");
    ASSERT_TRUE(r.layout) << r.error;
    // Declared outside the lambda because the widgets are built while the scene is being set up
    // but examined afterwards.
    UiLayoutBuild built;
    TestScene t([&](Scene& s) { built = UiLayoutBuild::OnCanvas(r.layout, s); });
    ASSERT_NE(built.canvas(), nullptr);
    EXPECT_EQ(built.canvas()->gameObject().name(), "HUD");
    EXPECT_EQ(built.canvas()->sortingOrder(), 7);

    GameObject& root = *built.root();
    // Only the top widgets count here: "dim" and "title" hang under the panel, and the button's
    // label under the button. Children keep the order of the JSON list.
    ASSERT_EQ(root.childCount(), 4u);
    EXPECT_EQ(root.GetChild(0).name(), "panel");
    EXPECT_EQ(root.GetChild(3).name(), "volume");

    auto* panel = built.Get<Image>("panel");
    ASSERT_NE(panel, nullptr);
    const RectTransform& prt = *panel->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(prt.anchorMin(), (Vec2{0.5f, 1}));
    // The layout gives no pivot, and the anchor serves as one. The panel therefore hangs from the
    // top centre, its upper edge 80 units below the canvas's.
    EXPECT_EQ(prt.pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(prt.anchoredPosition(), (Vec2{0, -80}));
    EXPECT_EQ(prt.sizeDelta(), (Vec2{600, 100}));
    EXPECT_FALSE(panel->raycastTarget());
    EXPECT_EQ(panel->transform().localScale().x, 0.5f);

    const RectTransform& dim = *built.Find("dim")->GetComponent<RectTransform>();
    EXPECT_EQ(dim.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(dim.anchorMax(), (Vec2{1, 1}));
    // With the anchors on opposite corners the size is the parent's plus this delta, so zero makes
    // "dim" exactly as large as the panel, 600 x 100.
    EXPECT_EQ(dim.sizeDelta(), (Vec2{0, 0}));
    EXPECT_EQ(built.Get<Image>("dim")->color().a, 0.5f);

    Text& title = *built.Get<Text>("title");
    EXPECT_EQ(title.text(), "Paused");
    EXPECT_EQ(title.fontSize(), 64);
    EXPECT_EQ(title.fontStyle(), FontStyle::Bold);
    EXPECT_FALSE(title.wrap());
    EXPECT_EQ(title.alignment(), TextAnchor::UpperLeft);

    // The centre is taken from the top-left corner of the 1920 x 1080 view.
    Button& jump = *built.Get<Button>("jump");
    const RectTransform& jrt = *jump.gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(jrt.anchorMin(), (Vec2{0, 0}));
    // x is 1600 - 75 = 1525. The centre's y counts downwards, so it lies 1080 - 990 = 90 above the
    // bottom, and 90 - 75 = 15 is the lower edge.
    EXPECT_EQ(jrt.anchoredPosition(), (Vec2{1525, 15}));
    EXPECT_TRUE(jump.handsOverOnSlide());
    // The JSON gives the label no name; the builder calls its object "Label", and the label's
    // offset becomes that object's anchored position.
    GameObject* label = jump.gameObject().FindChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "Go");
    EXPECT_EQ(label->GetComponent<Text>()->fontSize(), 40);
    EXPECT_EQ(label->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{30, 0}));

    Image& cover = *built.Get<Image>("cover");
    const RectTransform& crt = *cover.gameObject().GetComponent<RectTransform>();
    // "cover" has no place or size of its own. Comparing with the button's transform checks that
    // sameAs copied both from the earlier sibling.
    EXPECT_EQ(crt.anchoredPosition(), jrt.anchoredPosition());
    EXPECT_EQ(crt.sizeDelta(), jrt.sizeDelta());
    EXPECT_EQ(cover.type(), Image::Type::Filled);
    EXPECT_EQ(cover.fillMethod(), FillMethod::Radial360);
    // The origin is a plain int whose meaning depends on the fill method, so a radial fill is
    // compared through RadialOrigin.
    EXPECT_EQ(cover.fillOrigin(), static_cast<int>(RadialOrigin::Top));
    // An inactive widget is still built and still found by name, as the Get above shows.
    EXPECT_FALSE(cover.gameObject().activeSelf());

    Slider& volume = *built.Get<Slider>("volume");
    EXPECT_FLOAT_EQ(volume.value(), 0.25f);
    EXPECT_EQ(built.Find("nothing"), nullptr);
}

// A card made once per item: its names, texts and art come from the code's values, and its
// art is checked only once filled in.
TEST_F(UiLayoutTest, ATemplateIsMadeOncePerValueSet) {
    // The j delimiter is needed because the text holds )" after ({name}, which would end a plain
    // R"( string there.
    UiLayout::LoadResult r = Parse(R"j({"widgets": [
        {"name": "card{key}", "type": "image", "art": "{picture}", "children": [
          {"name": "name", "type": "text", "text": "{name} ({name})"},
          {"name": "picture", "type": "image", "span": [[0.16, 0.16], [0.84, 0.84]], "preserveAspect": true}]}]})j");
    // Parsing succeeds although no file is called "{picture}", whereas a plain name such as
    // "Graphic/gone" is refused at this point.
    ASSERT_TRUE(r.layout) << r.error;
    UiLayoutBuild a, b;
    TestScene t([&](Scene& s) {
        GameObject& root = CreateCanvas(s, "Canvas").gameObject();
        // Keys are given with their braces. Both builds share one layout and one root, yet each
        // finds only its own widgets, so a does not see "cardSword3".
        a = UiLayoutBuild::Under(r.layout, root, {{"{key}", "Sword2"}, {"{name}", "Bronze {x}"}});
        b = UiLayoutBuild::Under(r.layout, root, {{"{key}", "Sword3"}, {"{name}", "Silver"}});
    });
    ASSERT_NE(a.Find("cardSword2"), nullptr);
    ASSERT_NE(b.Find("cardSword3"), nullptr);
    EXPECT_EQ(a.Find("cardSword3"), nullptr);
    // A value is put in as it is, never filled again.
    EXPECT_EQ(a.Get<Text>("name")->text(), "Bronze {x} (Bronze {x})");
    EXPECT_EQ(b.Get<Text>("name")->text(), "Silver (Silver)");
    const RectTransform& pic = *b.Find("picture")->GetComponent<RectTransform>();
    // The two span points become the anchors. With a zero size delta the picture covers 0.84 -
    // 0.16 = 0.68 of the card each way, whatever the card's size.
    EXPECT_EQ(pic.anchorMin(), (Vec2{0.16f, 0.16f}));
    EXPECT_EQ(pic.anchorMax(), (Vec2{0.84f, 0.84f}));
    EXPECT_EQ(pic.sizeDelta(), (Vec2{0, 0}));
    EXPECT_TRUE(b.Get<Image>("picture")->preserveAspect());
}

}  // namespace
}  // namespace eng
