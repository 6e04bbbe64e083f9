/*
 * Fills a scene with pictures of the game's art, particle presets and sprite features, laid out in
 * a 1920 x 1080 reference view. The builders make a camera and one GalleryBoard, then push panels,
 * cells and labels into the board, which scales them to the window each time it draws. Particles
 * and sprite renderers are separate world objects, placed through ReferenceToWorld so that they
 * line up with the board. Sections registered with AddSection are kept in one static list and take
 * effect only in a Build that runs after they were added.
 */
#include "engine/platform/Gallery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace eng {
namespace {

struct SectionEntry {
    std::string title;
    Gallery::Section build;
};
// A function-local static is made on first use, so sections can be added even while other files'
// globals are being initialised.
std::vector<SectionEntry>& Sections() {
    static std::vector<SectionEntry> s;
    return s;
}

constexpr Color kBackground{0.11f, 0.12f, 0.15f, 1};
constexpr Color kCell{0.19f, 0.21f, 0.26f, 1};
constexpr Color kText{0.92f, 0.93f, 0.95f, 1};
constexpr Color kDimText{0.65f, 0.68f, 0.74f, 1};

// Screen-space board: panels, art cells and labels laid out in reference pixels.
class GalleryBoard : public Component, public Drawable {
public:
    // The box is in reference pixels; a label left without a texture is not drawn.
    struct Cell {
        Rect box;
        Sprite art, label;
    };
    struct Label {
        // The middle of the text, not its corner, so callers that align text to an edge add or
        // subtract half its width.
        Vec2 center;
        Sprite sprite;
        float maxWidth;
    };
    struct Panel {
        Rect box;
        Color color;
    };
    std::vector<Panel> panels;
    std::vector<Cell> cells;
    std::vector<Label> labels;
    // Height kept free for the file name at the foot of each cell; 0 turns names off and gives the
    // art that room.
    float labelHeight = 0;

    void Awake() override { RegisterDrawable(scene()); }
    Space drawSpace() const override { return Space::kScreen; }
    int drawOrder() const override { return -1000; }
    bool drawVisible() const override { return isActiveAndEnabled(); }

    void Draw(RenderDevice& dev, const DrawContext& ctx) override {
        // Everything stored is in reference pixels and is multiplied by k only here, so a change
        // of window size needs no new layout.
        const float k = ctx.uiScale;
        for (const Panel& p : panels)
            dev.FillRect({p.box.x * k, p.box.y * k, p.box.w * k, p.box.h * k}, p.color);
        for (const Cell& c : cells) {
            dev.FillRect({(c.box.x + 2) * k, (c.box.y + 2) * k, (c.box.w - 4) * k, (c.box.h - 4) * k}, kCell);
            if (c.art.texture()) {
                Vec2 s = c.art.size();
                float aw = c.box.w - 12, ah = c.box.h - 12 - labelHeight;
                // Fits the art inside a 6 pixel border, keeping its proportions and enlarging it
                // at most twice. In a 200 x 200 cell with a 22 pixel label there is 188 x 166 of
                // room, so 400 x 100 art gets min(0.47, 1.66, 2) and is drawn 188 x 47. The max
                // with 1 avoids dividing by zero for an empty size.
                float f = std::min({aw / std::max(s.x, 1.0f), ah / std::max(s.y, 1.0f), 2.0f});
                Vec2 center{c.box.x + c.box.w / 2, c.box.y + 6 + ah / 2};
                dev.DrawTexture(*c.art.texture(), nullptr, center * k, s * (f * k), 0, false, false,
                                Color::White());
            }
            if (labelHeight > 0 && c.label.texture())
                DrawLabel(dev, k, {c.box.x + c.box.w / 2, c.box.y + c.box.h - 4 - labelHeight / 2}, c.label,
                          c.box.w - 8);
        }
        for (const Label& l : labels)
            if (l.sprite.texture()) DrawLabel(dev, k, l.center, l.sprite, l.maxWidth);
    }

private:
    static void DrawLabel(RenderDevice& dev, float k, Vec2 center, const Sprite& s, float maxWidth) {
        Vec2 size = s.size();
        // Both sides shrink by the same factor, so the letters keep their shape: 300 x 20 in a
        // width of 150 becomes 150 x 10.
        if (size.x > maxWidth) size = size * (maxWidth / size.x);  // squeeze long names into the cell
        dev.DrawTexture(*s.texture(), nullptr, center * k, size * k, 0, false, false, Color::White());
    }
};

// Lets particle effects show their steady state in a single picture.
class Prewarm : public Component {
public:
    explicit Prewarm(float seconds) : seconds_(seconds) {}
    void Start() override {
        // Looked up at Start rather than in the constructor; an object without a ParticleSystem is
        // left as it is.
        if (auto* ps = gameObject().GetComponent<ParticleSystem>()) ps->Simulate(seconds_);
    }

private:
    float seconds_;
};

// Stands at x and y 0 because ReferenceToWorld maps the middle of the reference view to the world
// origin, and at z -10 because that function puts things at z 0.
GameObject& MakeCamera(Scene& scene, Color background) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    Camera& c = cam.AddComponent<Camera>();
    c.SetBackgroundColor(background);
    return cam;
}

std::string FileName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Splits `area` into five equal columns, one per preset. With `big` the presets keep their own
// size; otherwise they are shrunk to fit the column.
void AddParticleStrip(Scene& scene, GalleryBoard& board, Rect area, bool big) {
    struct Preset {
        const char* name;
        ParticleSettings (*make)();
    };
    const Preset presets[] = {{"hearts", ParticlePresets::Hearts},
                              {"tears", ParticlePresets::Tears},
                              {"smoke", ParticlePresets::Smoke},
                              {"sparks", ParticlePresets::Sparks},
                              {"fireworks", ParticlePresets::Fireworks}};
    // Must equal the number of entries in presets: it sets both the column width and the loop's
    // end.
    const int n = 5;
    float w = area.w / n;
    for (int i = 0; i < n; ++i) {
        Rect cell{area.x + i * w, area.y, w, area.h};
        board.labels.push_back(
            {{cell.x + w / 2, cell.y + cell.h - 14}, MakeTextSprite(presets[i].name, 18, kText), w - 8});
        ParticleSettings s = presets[i].make();
        s.sortingOrder = 10;
        // In the gallery strip a column is about 378 x 238, so fit is 238 / 300, about 0.79. Speed
        // and gravity are scaled by that, and the emitting shape by 0.79 * 0.35, about 0.28.
        float fit = std::min(w, area.h) / 300.0f;  // the presets are sized for the battlefield
        if (!big) {
            s.shapeSize = s.shapeSize * std::min(1.0f, fit * 0.35f);
            s.startSpeed = {s.startSpeed.min * fit, s.startSpeed.max * fit};
            s.gravity = s.gravity * fit;
        }
        // One-shot effects loop here, so that any moment of the scene shows them.
        if (!s.looping) {
            s.looping = true;
            // Shorter than the longest lifetime, so that a new round starts before the last
            // particles of the old one are gone: a 2 second lifetime gives a 1.6 second round.
            s.duration = s.startLifetime.max * 0.8f;
        }
        // How far down the column each effect sits, since y grows downwards: hearts start near the
        // bottom, tears in the upper part. Chosen by function, not by index, so the table can be
        // reordered.
        float baseY = presets[i].make == ParticlePresets::Fireworks ? cell.y + cell.h * 0.45f
                      : presets[i].make == ParticlePresets::Hearts  ? cell.y + cell.h * 0.92f
                      : presets[i].make == ParticlePresets::Tears   ? cell.y + cell.h * 0.35f
                                                                    : cell.y + cell.h * 0.7f;
        GameObject& o = scene.CreateObject(std::string("Particles ") + presets[i].name);
        o.transform().SetPosition(Gallery::ReferenceToWorld({cell.x + w / 2, baseY}));
        // Moves the settings away, so changes to s must come before this line.
        auto& ps = o.AddComponent<ParticleSystem>(std::move(s));
        // A fixed seed for each column, so the random numbers start the same way on every build.
        ps.SetRandomSeed(1234 + i);
        o.AddComponent<Prewarm>(0.75f);
    }
}

}  // namespace

namespace Gallery {

// Bands appear from left to right in the order they were added. Nothing checks for duplicates, so
// adding a title twice gives two bands, and entries stay until ClearSections.
void AddSection(std::string title, Section build) {
    Sections().push_back({std::move(title), std::move(build)});
}
void ClearSections() { Sections().clear(); }

// 100 reference pixels are one world unit, and y is flipped because it grows downwards in the
// reference view. (960, 540) becomes (0, 0) and the top-left corner (0, 0) becomes (-9.6, 5.4).
Vec3 ReferenceToWorld(Vec2 p) { return {(p.x - 960) / 100.0f, (540 - p.y) / 100.0f, 0}; }

void Build(Scene& scene, std::string_view folder) {
    MakeCamera(scene, kBackground);
    GameObject& root = scene.CreateObject("Gallery");
    GalleryBoard& board = root.AddComponent<GalleryBoard>();

    SpriteStore& store = SpriteStore::Main();
    std::vector<std::string> art = store.ListArt();
    if (!folder.empty()) {
        std::string prefix = "Graphic/" + std::string(folder);
        std::erase_if(art, [&](const std::string& p) {
            // The second test makes the prefix end at a folder boundary: "UI" keeps "Graphic/UI/a"
            // but drops "Graphic/UIKit/a".
            return p.compare(0, prefix.size(), prefix) != 0 ||
                   (p.size() > prefix.size() && p[prefix.size()] != '/');
        });
    }

    const float margin = 16, titleH = 56;
    // Particles and sections belong to the full gallery only; with a folder given, their heights
    // are 0 and the grid takes the space.
    const bool strip = folder.empty();
    const float stripH = strip ? 250 : 0;
    const auto& sections = Sections();
    const float sectionH = strip && !sections.empty() ? 250 : 0;

    std::string title =
        folder.empty() ? "Castlewatch gallery" : "Castlewatch gallery: Graphic/" + std::string(folder);
    title += "  \u00b7  " + std::to_string(art.size()) + " art assets";
    Sprite titleSprite = MakeTextSprite(title, 28, kText);
    board.labels.push_back({{margin + titleSprite.size().x / 2, titleH / 2}, titleSprite, 1920});
    if (folder.empty()) {
        Sprite hint = MakeTextSprite("one folder, with names: --scene gallery/UI/Buttons", 18, kDimText);
        board.labels.push_back({{1920 - margin - hint.size().x / 2, titleH / 2}, hint, 900});
    }

    // What is left between the title and the bands: 508 high with both bands present, 1008 when a
    // folder is given.
    Rect grid{margin, titleH, 1920 - 2 * margin, 1080 - titleH - margin - stripH - sectionH};
    if (art.empty()) {
        Sprite none =
            MakeTextSprite("No art under content/Graphic" +
                               (folder.empty() ? std::string() : "/" + std::string(folder)) + " yet",
                           32, kDimText);
        board.labels.push_back({{960, grid.y + grid.h / 2}, none, 1800});
    } else {
        // Columns that give the largest square-ish cells.
        int n = static_cast<int>(art.size()), bestCols = 1;
        // Tries each column count and keeps the one whose cells have the longest short side. Ten
        // pictures in 1888 x 508 give 169 with 4 columns, 254 with 5 and 189 with 10. Six columns
        // also reach 254, but the strict comparison keeps the first, so 5 wins.
        float best = 0;
        for (int cols = 1; cols <= n; ++cols) {
            int rows = (n + cols - 1) / cols;
            float cell = std::min(grid.w / cols, grid.h / rows);
            if (cell > best) best = cell, bestCols = cols;
        }
        int cols = bestCols, rows = (n + cols - 1) / cols;
        // Cells take the full row height, but their width stops at 1.6 times the best size, so a
        // few pictures are not spread across the screen. One picture in 1888 x 508 gets a cell
        // about 813 wide, at the left.
        float cw = std::min(grid.w / cols, best * 1.6f), ch = grid.h / rows;
        // Cells under 80 pixels high show no names; above that the name takes 14 percent of the
        // height, held between 14 and 22.
        board.labelHeight = ch >= 80 ? std::clamp(ch * 0.14f, 14.0f, 22.0f) : 0;
        float textSize = board.labelHeight * 0.8f;
        for (int i = 0; i < n; ++i) {
            GalleryBoard::Cell c;
            // Fills row by row: the remainder picks the column and the whole quotient the row.
            c.box = {grid.x + (i % cols) * cw, grid.y + (i / cols) * ch, cw, ch};
            c.art = store.Load(art[i]);
            if (board.labelHeight > 0) c.label = MakeTextSprite(FileName(art[i]), textSize, kDimText);
            board.cells.push_back(std::move(c));
        }
    }

    // The half margin added here is taken off the strip's height below, so strip and gap together
    // use exactly stripH.
    float y = grid.y + grid.h + margin * 0.5f;
    if (strip) {
        Rect area{margin, y, 1920 - 2 * margin, stripH - margin * 0.5f};
        board.panels.push_back({{area.x, area.y, area.w, 2}, kCell});
        AddParticleStrip(scene, board, {area.x, area.y + 4, area.w, area.h - 4}, false);
        y += stripH;
    }
    if (sectionH > 0) {
        // Bands share the width equally, each giving up one margin as a gap. Two sections get w =
        // 944 and areas 928 wide, starting at 16 and 960.
        float w = (1920 - 2 * margin) / sections.size();
        for (std::size_t i = 0; i < sections.size(); ++i) {
            Rect area{margin + i * w, y, w - margin, sectionH - margin};
            board.panels.push_back({{area.x, area.y, area.w, 2}, kCell});
            board.labels.push_back(
                {{area.x + area.w / 2, area.y + 16}, MakeTextSprite(sections[i].title, 18, kDimText), w});
            // The builder gets only the part below the rule and title, 32 pixels down; that leaves
            // 202 of the 234 pixel band.
            sections[i].build(scene, {area.x, area.y + 32, area.w, area.h - 32});
        }
    }
}

void BuildParticleDemo(Scene& scene, std::string_view) {
    MakeCamera(scene, {0.16f, 0.2f, 0.3f, 1});
    GameObject& root = scene.CreateObject("Particles");
    GalleryBoard& board = root.AddComponent<GalleryBoard>();
    board.labels.push_back({{960, 40}, MakeTextSprite("Particle presets", 32, kText), 1900});
    AddParticleStrip(scene, board, {40, 100, 1840, 940}, true);
}

void BuildSpriteDemo(Scene& scene, std::string_view) {
    MakeCamera(scene, {0.55f, 0.78f, 0.95f, 1});
    SpriteStore& store = SpriteStore::Main();
    GameObject& root = scene.CreateObject("Sprites");
    GalleryBoard& board = root.AddComponent<GalleryBoard>();
    board.labels.push_back({{960, 40}, MakeTextSprite("Sprite renderers", 32, {0.1f, 0.12f, 0.2f, 1}), 1900});

    // Ground: a stretched square whose top edge is the ground line.
    constexpr float kGroundLine = 720, kGroundDepth = 360;
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition(ReferenceToWorld({960, kGroundLine + kGroundDepth / 2}));
    // Dividing by 4 takes the square as 4 reference pixels a side, so a scale of 480 x 90 covers
    // 1920 x 360. Centred at y 900, it reaches from the ground line at 720 to the bottom edge at
    // 1080.
    ground.transform().SetLocalScale({1920 / 4.0f, kGroundDepth / 4.0f, 1});
    auto& g = ground.AddComponent<SpriteRenderer>(store.BuiltIn("square"), -100);
    g.SetColor({0.35f, 0.62f, 0.3f, 1});

    // The head's pivot is its neck, so standing it on the ground line keeps the whole face above it.
    Sprite figure = store.Load("Graphic/Enemies/Melee/head");
    struct Pose {
        const char* label;
        Vec3 scale;
        float angle;
        Color color;
    };
    const Pose poses[] = {
        {"plain", {1, 1, 1}, 0, Color::White()},        {"x scale -1", {-1, 1, 1}, 0, Color::White()},
        {"rotated 30", {1, 1, 1}, 30, Color::White()},  {"alpha 0.5", {1, 1, 1}, 0, {1, 1, 1, 0.5f}},
        {"tint red", {1, 1, 1}, 0, {1, 0.4f, 0.4f, 1}}, {"scale 0.5", {0.5f, 0.5f, 1}, 0, Color::White()}};
    // The 6 must match the number of poses. They stand 300 apart, from x 200 to 1700, so labels
    // held to 280 cannot run into each other.
    for (int i = 0; i < 6; ++i) {
        float x = 200 + i * 300;
        GameObject& o = scene.CreateObject(poses[i].label);
        o.transform().SetPosition(ReferenceToWorld({x, kGroundLine}));
        o.transform().SetLocalScale(poses[i].scale);
        o.transform().SetRotation(Quat::Euler(0, 0, poses[i].angle));
        auto& r = o.AddComponent<SpriteRenderer>(figure, 0);
        r.SetColor(poses[i].color);
        board.labels.push_back({{x, 790}, MakeTextSprite(poses[i].label, 22, {0.05f, 0.1f, 0.05f, 1}), 280});
    }

    // Overlapping crates: drawn by sorting order, not creation order.
    Sprite crate = store.Load("Graphic/UI/Buttons/btn-Attack");
    // Deliberately not in creation order: the crate made first has the highest order and the one
    // made last has 0. If creation order decided the drawing, the overlaps would contradict the
    // labels.
    const int orders[] = {3, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        GameObject& o = scene.CreateObject("Crate " + std::to_string(orders[i]));
        Vec2 ref{700.0f + i * 90, 300.0f + i * 30};
        o.transform().SetPosition(ReferenceToWorld(ref));
        auto& r = o.AddComponent<SpriteRenderer>(crate, orders[i]);
        (void)r;
        board.labels.push_back(
            {{ref.x, ref.y - 95},
             MakeTextSprite("order " + std::to_string(orders[i]), 18, {0.1f, 0.1f, 0.2f, 1}),
             120});
    }
}

}  // namespace Gallery
}  // namespace eng
