/*
 * Turns campaign results into a balance table as text, a JSON document and a PNG chart, and reads
 * the lines a campaign printed back into a result. Levels folds the won attempts of the seeds into
 * one row per level; Stages combines those rows with the raw attempts, and Table and Json print
 * from what the two return. Write stores the JSON first and then calls DrawChart, which works from
 * the raw attempts. The drawing helpers reach cairo through Cairo(), so DrawChart has to open the
 * library with success before it calls the first of them. ParseLines is the way in: it fills a
 * CampaignResult that the other functions can take.
 */
#include "game/bot/CampaignReport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/SafeFile.h"
#include "engine/core/SharedLibrary.h"

namespace CampaignReport {
namespace {

// What the chart calls of cairo, opened when the chart is drawn: a campaign without a report
// never loads it, nor the font and X libraries under it.
#define CW_CAIRO_FUNCTIONS(X)            \
    X(cairo_arc)                         \
    X(cairo_create)                      \
    X(cairo_destroy)                     \
    X(cairo_fill)                        \
    X(cairo_image_surface_create)        \
    X(cairo_line_to)                     \
    X(cairo_move_to)                     \
    X(cairo_paint)                       \
    X(cairo_rectangle)                   \
    X(cairo_select_font_face)            \
    X(cairo_set_dash)                    \
    X(cairo_set_font_size)               \
    X(cairo_set_line_width)              \
    X(cairo_set_source_rgb)              \
    X(cairo_set_source_rgba)             \
    X(cairo_show_text)                   \
    X(cairo_status_to_string)            \
    X(cairo_stroke)                      \
    X(cairo_surface_destroy)             \
    X(cairo_surface_write_to_png_stream) \
    X(cairo_text_extents)

// The function list is expanded here into members and in OpenCairo into the symbols to look up, so
// a new cairo call in the chart needs one more entry in the list and nothing else.
struct CairoLibrary {
    CW_CAIRO_FUNCTIONS(CW_LIBRARY_MEMBER)
    CW_LIBRARY_NOT_IN_BROWSER_BUILD
};

// A null return means the library could not be opened; DrawChart tests for it and passes the
// reason on to its caller.
const CairoLibrary* OpenCairo(std::string* error) {
    return eng::SharedLibrary::Open<CairoLibrary>(
        "libcairo.so.2",
        [](CairoLibrary& t) {
            return std::vector<eng::SharedLibrary::Symbol>{CW_CAIRO_FUNCTIONS(CW_LIBRARY_SYMBOL)};
        },
        error);
}

// Only the chart calls it, after DrawChart has opened the library.
const CairoLibrary& Cairo() { return *OpenCairo(nullptr); }

// Levels count from 1, so stage s covers (s - 1) * 15 + 1 to s * 15: stage 2 is levels 16 to 30.
constexpr int kLevelsPerStage = 15;
constexpr int kStages = 5;

// Attempts per level of one seed (only levels it reached).
std::map<int, int> AttemptsByLevel(const CampaignResult& r) {
    // Keeps the highest attempt number seen at a level, won or lost. A level lost three times and
    // not won counts 3 here, while Levels has no row for it.
    std::map<int, int> m;
    for (const CampaignAttempt& a : r.attempts) m[a.level] = std::max(m[a.level], a.attempt);
    return m;
}

// Rounds to the given number of decimals: 1.066 with two digits gives "1.07".
std::string Fixed(double v, int digits) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

}  // namespace

// The number of the winning attempt is taken as the attempts the level cost. Rows come out in
// ascending level order because the map is sorted by level, and a level without a win gets no row.
// A row's seeds goes up once per won attempt, so it is a count of seeds as long as a seed wins a
// level once.
std::vector<LevelRow> Levels(const std::vector<CampaignResult>& results) {
    std::map<int, LevelRow> rows;
    for (const CampaignResult& r : results)
        for (const CampaignAttempt& a : r.attempts) {
            if (a.result != "won") continue;
            LevelRow& row = rows[a.level];
            row.level = a.level;
            // At the first win seeds is still 0, and the attempt is taken as it is; a comparison
            // with the default minimum of 0 would keep the minimum at 0. That is why seeds is
            // increased last.
            row.minAttempts = row.seeds ? std::min(row.minAttempts, a.attempt) : a.attempt;
            row.maxAttempts = std::max(row.maxAttempts, a.attempt);
            row.meanAttempts += a.attempt;
            row.firstTry += a.attempt == 1;
            ++row.seeds;
        }
    std::vector<LevelRow> out;
    for (auto& [level, row] : rows) {
        // Up to here meanAttempts holds a sum: wins at attempts 1, 1 and 3 add up to 5 and become
        // 1.67. The divisor is at least 1, because a row is created by a win.
        row.meanAttempts /= row.seeds;
        out.push_back(row);
    }
    return out;
}

// The first result speaks for the whole batch, so the results are expected to share one player and
// one reaction time. An empty batch is labelled "expert".
std::string PlayerLabel(const std::vector<CampaignResult>& results) {
    if (results.empty()) return "expert";
    const CampaignResult& r = results.front();
    return r.player == "casual" ? "casual (" + std::to_string(r.reactionMs) + " ms)" : r.player;
}

// Takes the per-seed means and the castle's health from the raw attempts, and the counts, the
// maximum and the finale from the rows of Levels. A stage without a win is left out, so find a
// stage by its stage field and not by its index.
std::vector<StageRow> Stages(const std::vector<CampaignResult>& results) {
    std::vector<StageRow> out;
    const std::vector<LevelRow> rows = Levels(results);
    for (int stage = 1; stage <= kStages; ++stage) {
        StageRow s;
        s.stage = stage;
        const int lo = (stage - 1) * kLevelsPerStage + 1, hi = lo + kLevelsPerStage - 1;
        // Seeds are what is drawn at random: the stage's mean per seed, then their spread.
        std::vector<double> perSeed;
        for (const CampaignResult& r : results) {
            int n = 0, sum = 0;
            // 2 lies above the range of castleLeft, which is 0 to 1, so a value of 1 or less after
            // the loop shows that this seed won something in the stage.
            float lowest = 2;
            for (const CampaignAttempt& a : r.attempts) {
                if (a.level < lo || a.level > hi) continue;
                if (a.result != "won") continue;
                ++n, sum += a.attempt;
                lowest = std::min(lowest, a.castleLeft);
            }
            // A seed without a win in the stage adds no mean; a 0 in its place would pull the
            // stage's mean down.
            if (n) perSeed.push_back(static_cast<double>(sum) / n);
            if (lowest <= 1) {
                s.castleLowest = std::min(s.castleLowest, static_cast<double>(lowest));
                // The comparison adds 0 or 1, so a seed counts once however many of its wins left
                // the castle below half.
                s.seedsCastleBelowHalf += lowest < 0.5f;
            }
        }
        for (const LevelRow& r : rows) {
            if (r.level < lo || r.level > hi) continue;
            s.seedLevels += r.seeds;
            s.max = std::max(s.max, r.maxAttempts);
            s.firstTry += r.firstTry;
            // The stage's last level, 15 for stage 1, is its finale. Levels has a row for it when
            // at least one seed won it; otherwise finaleWon stays false and Table prints a dash.
            if (r.level == hi) s.finale = r.meanAttempts, s.finaleWon = true;
        }
        // Past this line at least one seed has won here and pushed its mean, so the division by
        // the size of perSeed is not by zero.
        if (!s.seedLevels) continue;
        double mean = 0;
        // Seeds weigh the same however many levels they won: a seed averaging 1.0 over 15 levels
        // and one averaging 2.0 over 3 give 1.5, where pooling the 18 wins would give 1.17.
        for (double m : perSeed) mean += m;
        mean /= static_cast<double>(perSeed.size());
        double var = 0;
        for (double m : perSeed) var += (m - mean) * (m - mean);
        s.mean = mean;
        // The sample variance divided by the number of seeds, then the root: seed means of 1.0 and
        // 1.4 give var = 0.08 and sqrt(0.08 / 1 / 2) = 0.2. A single seed has no spread to measure
        // and would divide by zero, so it gets 0.
        s.stderr_ = perSeed.size() > 1 ? std::sqrt(var / static_cast<double>(perSeed.size() - 1) /
                                                   static_cast<double>(perSeed.size()))
                                       : 0;
        out.push_back(s);
    }
    return out;
}

std::string Table(const std::vector<CampaignResult>& results) {
    std::ostringstream s;
    s << "player: " << PlayerLabel(results) << ", " << results.size() << " seeds\n";
    s << "stage  levels  won(seed-levels)  attempts mean ± se   max  first-try  finale mean  castle lowest  "
         "seeds castle < 1/2\n";
    // The rows of Stages have seedLevels above 0, which the first-try percentage divides by: 57
    // first tries in 60 won seed-levels print as 95%.
    for (const StageRow& r : Stages(results)) {
        const int lo = (r.stage - 1) * kLevelsPerStage + 1;
        s << "  " << r.stage << "    " << lo << "-" << lo + kLevelsPerStage - 1 << "       " << r.seedLevels
          << "              " << Fixed(r.mean, 2) << " ± " << Fixed(r.stderr_, 2) << "      " << r.max
          << "    " << Fixed(100.0 * r.firstTry / r.seedLevels, 0) << "%        "
          << (r.finaleWon ? Fixed(r.finale, 2) : std::string("-")) << "         "
          << Fixed(100 * r.castleLowest, 0) << "%            " << r.seedsCastleBelowHalf << "\n";
    }
    // The levels lost most, for the designer's eye.
    std::vector<LevelRow> rows = Levels(results);
    // Levels returns its rows in level order and the sort is stable, so levels with equal means
    // stay lowest first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LevelRow& a, const LevelRow& b) { return a.meanAttempts > b.meanAttempts; });
    s << "most attempts:";
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i)
        s << " " << rows[i].level << " (" << Fixed(rows[i].meanAttempts, 2) << ")";
    s << "\n";
    for (const CampaignResult& r : results)
        s << "seed " << r.seed << ": " << r.stop << ", " << r.levelsWon << " levels won in "
          << r.attempts.size() << " attempts, earned " << r.earned << ", spent " << r.spent << ", "
          << Fixed(r.gameSeconds, 0) << " game s in " << Fixed(r.wallSeconds, 1) << " s\n";
    return s.str();
}

// The document is put together by hand around SummaryJson and ToJson, each of which must therefore
// return one complete JSON value. With no results it is still a whole document, with the player
// "expert" and two empty arrays.
std::string Json(const std::vector<CampaignResult>& results) {
    std::ostringstream s;
    s << "{\n  \"player\": \"" << (results.empty() ? "expert" : results.front().player) << "\"";
    if (!results.empty() && results.front().player == "casual")
        s << ",\n  \"reactionMs\": " << results.front().reactionMs;
    s << ",\n  \"seeds\": [\n";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CampaignResult& r = results[i];
        s << "    {\"summary\": " << r.SummaryJson() << ",\n     \"attempts\": [\n";
        // The last element gets no comma, since JSON allows no trailing one; the seeds and the
        // levels are closed by the same test.
        for (std::size_t k = 0; k < r.attempts.size(); ++k)
            s << "       " << r.attempts[k].ToJson() << (k + 1 < r.attempts.size() ? ",\n" : "\n");
        s << "     ]}" << (i + 1 < results.size() ? ",\n" : "\n");
    }
    s << "  ],\n  \"levels\": [\n";
    const std::vector<LevelRow> rows = Levels(results);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& r = rows[i];
        s << "    {\"level\": " << r.level << ", \"seedsWon\": " << r.seeds
          << ", \"attemptsMean\": " << Fixed(r.meanAttempts, 3) << ", \"attemptsMin\": " << r.minAttempts
          << ", \"attemptsMax\": " << r.maxAttempts << ", \"firstTry\": " << r.firstTry << "}"
          << (i + 1 < rows.size() ? ",\n" : "\n");
    }
    s << "  ]\n}\n";
    return s.str();
}

// The JSON goes out before the chart is tried, so when cairo cannot be opened the call returns
// false but campaign.json is already in place. A null error is allowed and drops the message.
bool Write(const std::string& dir, const std::vector<CampaignResult>& results, std::string* error) {
    std::string why;
    if (!eng::SafeFile::MakeDirectories(dir, 0755, why)) {
        if (error) *error = "cannot create the report directory " + dir + ": " + why;
        return false;
    }
    if (!eng::SafeFile::Write(dir + "/campaign.json", Json(results), why)) {
        if (error) *error = "could not write " + why;
        return false;
    }
    return DrawChart(dir + "/campaign.png", results, error);
}

// ---- the chart -----------------------------------------------------------------------------

namespace {

// Components run from 0 to 1, the range cairo takes.
struct Rgb {
    double r, g, b;
};
// Distinct at a glance, and readable on white.
constexpr Rgb kSeedColours[] = {
    {0.12, 0.47, 0.71}, {0.89, 0.35, 0.13}, {0.17, 0.63, 0.17}, {0.84, 0.15, 0.16}, {0.58, 0.40, 0.74},
    {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.50, 0.50, 0.50}, {0.74, 0.74, 0.13}, {0.09, 0.75, 0.81}};

// Colours repeat after the tenth seed: index 10 gets the colour of index 0.
Rgb SeedColour(std::size_t i) { return kSeedColours[i % std::size(kSeedColours)]; }

// alignX is the share of the text's width that lies left of x: 0 starts the text at x, 0.5 centres
// it and 1 ends it there, while y is the baseline. The size is set before measuring because the
// extents depend on it. The text takes the current source colour, so callers set that first.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, double alignX = 0) {
    Cairo().cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    Cairo().cairo_text_extents(cr, s.c_str(), &e);
    Cairo().cairo_move_to(cr, x - e.x_advance * alignX, y);
    Cairo().cairo_show_text(cr, s.c_str());
}

// A plot area, in pixels, mapping levels to x.
struct Area {
    // Pixel y grows downward in cairo, so a share v of the height is drawn at y0 + h - h * v
    // throughout the chart. levels is a divisor and must be above 0.
    double x0, y0, w, h;
    int levels;
    // The centre of a level's slot: with 30 levels over 1620 pixels a slot is 54 wide and level 1
    // lies at x0 + 27. A level plus a half gives the edge between two slots.
    double X(double level) const { return x0 + (level - 0.5) / levels * w; }
    double slot() const { return w / levels; }
};

// Paints from back to front: background, stage bands, boundaries, then the outline. The data has
// to be drawn after this call, or the background would cover it.
void Frame(cairo_t* cr, const Area& a, const std::string& title) {
    Cairo().cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    Cairo().cairo_rectangle(cr, a.x0, a.y0, a.w, a.h);
    Cairo().cairo_fill(cr);
    // Stage bands and their boundaries.
    for (int stage = 1; stage <= kStages; ++stage) {
        // The left edge of the stage's first slot: stage 2 gives X(15.5), the border between
        // levels 15 and 16.
        const double left = a.X((stage - 1) * kLevelsPerStage + 0.5);
        // With 30 levels stage 3 would begin exactly at the right edge, so the loop ends with the
        // stages the chart covers.
        if (left >= a.x0 + a.w) break;
        if (stage % 2 == 0) {
            Cairo().cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
            Cairo().cairo_rectangle(cr, left, a.y0, std::min(a.slot() * kLevelsPerStage, a.x0 + a.w - left),
                                    a.h);
            Cairo().cairo_fill(cr);
        }
        Cairo().cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        Text(cr, left + 6, a.y0 + 16, "stage " + std::to_string(stage), 13);
        if (stage > 1) {
            Cairo().cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
            const double dash[] = {6, 4};
            Cairo().cairo_set_dash(cr, dash, 2, 0);
            Cairo().cairo_set_line_width(cr, 1.5);
            Cairo().cairo_move_to(cr, left, a.y0);
            Cairo().cairo_line_to(cr, left, a.y0 + a.h);
            Cairo().cairo_stroke(cr);
            // The dash pattern belongs to the context and outlasts the stroke; without this reset
            // the outline and the chart's lines would come out dashed as well.
            Cairo().cairo_set_dash(cr, nullptr, 0, 0);
        }
    }
    Cairo().cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, a.x0, a.y0 - 10, title, 17);
    Cairo().cairo_set_line_width(cr, 1);
    Cairo().cairo_rectangle(cr, a.x0, a.y0, a.w, a.h);
    Cairo().cairo_stroke(cr);
    // Level numbers under the plot.
    for (int l = 1; l <= a.levels; ++l)
        if (l == 1 || l % 5 == 0) Text(cr, a.X(l), a.y0 + a.h + 16, std::to_string(l), 12, 0.5);
}

// Puts ticks + 1 labels at even steps from 0 to max. labelScale changes the printed number and not
// its position: the castle axis has a max of 1 and prints 0% to 100% with a scale of 100. Grid
// lines come from the left axis alone, so two axes on one plot do not lay two grids over each
// other.
void YAxis(cairo_t* cr, const Area& a, double max, int ticks, bool right, const std::string& unit,
           double labelScale = 1) {
    Cairo().cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    for (int t = 0; t <= ticks; ++t) {
        const double v = max * t / ticks;
        const double y = a.y0 + a.h - a.h * t / ticks;
        char b[32];
        std::snprintf(b, sizeof b, "%g%s", std::round(v * labelScale * 10) / 10, unit.c_str());
        Text(cr, right ? a.x0 + a.w + 6 : a.x0 - 6, y + 4, b, 12, right ? 0 : 1);
        if (!right && t > 0 && t < ticks) {
            Cairo().cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
            Cairo().cairo_move_to(cr, a.x0, y);
            Cairo().cairo_line_to(cr, a.x0 + a.w, y);
            Cairo().cairo_stroke(cr);
            // The next label is drawn in whatever colour is current, so the grid line's faint
            // black has to be replaced again.
            Cairo().cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        }
    }
}

}  // namespace

// Works out the ranges first, since the pixel positions depend on them, then opens cairo, draws,
// encodes and writes. It returns false with a message when the library does not open, the encoding
// fails or the file cannot be written.
bool DrawChart(const std::string& pngPath, const std::vector<CampaignResult>& results, std::string* error) {
    constexpr int kW = 1800, kH = 1000;
    // Least ranges, so that a short or empty campaign still shows a whole first stage, the
    // four-attempt line and coins up to 1000.
    int levels = 15;
    int maxAttempts = 4;
    int maxCoins = 1000;
    for (const CampaignResult& r : results) {
        // A level's dot is what was spent before all its attempts together.
        std::map<int, int> spentAt;
        for (const CampaignAttempt& a : r.attempts) {
            levels = std::max(levels, a.level);
            maxAttempts = std::max(maxAttempts, a.attempt);
            spentAt[a.level] += a.spent;
            // The coin axis has to hold both the line and the dots. spentAt grows with each
            // attempt at the level, so its last value is the height of that level's dot.
            maxCoins = std::max({maxCoins, a.coinsAfter, a.coinsBefore + a.spent, spentAt[a.level]});
        }
    }
    // Rounds up to whole stages by integer division: 17 gives 31 / 15 * 15 = 30, and 15 stays 15.
    levels = (levels + kLevelsPerStage - 1) / kLevelsPerStage * kLevelsPerStage;
    ++maxAttempts;  // headroom over the four-attempt line
    // Rounds the top of the axis up to one leading digit: 3400 gives a step of 1000 and a top of
    // 4000. maxCoins starts at 1000, so the logarithm is defined.
    const double coinStep = std::pow(10, std::floor(std::log10(maxCoins)));
    const double coinMax = std::ceil(maxCoins / coinStep) * coinStep;

    std::string why;
    // This test has to come before the first use of Cairo(), which dereferences the opened library
    // without a test of its own.
    if (!OpenCairo(&why)) {
        if (error) *error = "could not draw " + pngPath + ": " + why;
        return false;
    }

    cairo_surface_t* surface = Cairo().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = Cairo().cairo_create(surface);
    Cairo().cairo_set_source_rgb(cr, 1, 1, 1);
    Cairo().cairo_paint(cr);
    Cairo().cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    Cairo().cairo_set_source_rgb(cr, 0, 0, 0);
    Cairo().cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    Text(cr, 80, 40,
         "Campaign: " + std::to_string(results.size()) + (results.size() == 1 ? " seed" : " seeds") +
             ", player " + PlayerLabel(results),
         24);
    // Back to the normal weight before the legend is measured, since it is also drawn in that
    // weight and bold text has other widths.
    Cairo().cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // The legend flows in rows under the title, each label as wide as its text; the plots move
    // down for every row past the first.
    struct Label {
        double x, y;
        std::string text;
    };
    // Laid out here and drawn later with the seeds' lines; entry i belongs to results[i], so one
    // label must be pushed per result.
    std::vector<Label> legend;
    {
        // Has to match the size the labels are drawn at further down, or the measured widths would
        // not fit the text.
        Cairo().cairo_set_font_size(cr, 13);
        double x = 80, y = 66;
        for (const CampaignResult& r : results) {
            const std::string text = "seed " + std::to_string(r.seed) + ": " + std::to_string(r.levelsWon) +
                                     " won" + (r.stop == "done" ? "" : " (" + r.stop + ")");
            cairo_text_extents_t e;
            Cairo().cairo_text_extents(cr, text.c_str(), &e);
            const double w = 20 + e.x_advance + 18;
            // A label that would come closer than 20 pixels to the right edge starts a new row.
            // Its width counts 20 pixels for the colour square and its gap, and 18 before the next
            // label.
            if (x + w > kW - 20) x = 80, y += 20;
            legend.push_back({x, y, text});
            x += w;
        }
    }
    // Three legend rows end at y = 106 and give a shift of 40: the upper plot then starts at 150
    // and is 430 high. Its lower edge stays at 580, so the second plot keeps its place.
    const double shift = legend.empty() ? 0 : legend.back().y - 66;
    const Area top{80, 110 + shift, kW - 180.0, 470 - shift, levels};
    const Area bottom{80, 660, kW - 180.0, 270, levels};
    Frame(cr, top,
          results.size() > 4
              ? "Attempts per level: mean over the seeds (bars), most (tick), seeds needing more "
                "(dots); castle health left at the win (lines, right axis)"
              : "Attempts per level (bars) and castle health left at the win (lines, right axis)");
    Frame(cr, bottom, "Coins held after each level's win (solid) and spent before it (dots)");
    // As many ticks as attempts, so the labels are whole numbers.
    YAxis(cr, top, maxAttempts, maxAttempts, false, "");
    YAxis(cr, top, 1, 4, true, "%", 100);
    YAxis(cr, bottom, coinMax, 4, false, "");

    // A marker for the balance limit: no level should need more than four attempts.
    Cairo().cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, 0.6);
    // maxAttempts is at least 5 by now, so the line lies inside the plot, at four fifths of its
    // height or lower.
    const double limitY = top.y0 + top.h - top.h * 4 / maxAttempts;
    Cairo().cairo_move_to(cr, top.x0, limitY);
    Cairo().cairo_line_to(cr, top.x0 + top.w, limitY);
    Cairo().cairo_stroke(cr);

    const std::size_t n = results.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CampaignResult& r = results[i];
        const Rgb c = SeedColour(i);
        // Lines through the won attempts; a level not won breaks them.
        Cairo().cairo_set_source_rgb(cr, c.r, c.g, c.b);
        Cairo().cairo_set_line_width(cr, n > 4 ? 1.2 : 2);
        bool drawing = false;
        for (const CampaignAttempt& a : r.attempts) {
            if (a.result != "won") continue;
            const double x = top.X(a.level), y = top.y0 + top.h - top.h * a.castleLeft;
            drawing ? Cairo().cairo_line_to(cr, x, y) : Cairo().cairo_move_to(cr, x, y);
            drawing = true;
        }
        Cairo().cairo_stroke(cr);
        // The stroke has emptied the path, so the coin line begins again with a move_to at its
        // first win.
        drawing = false;
        for (const CampaignAttempt& a : r.attempts) {
            if (a.result != "won") continue;
            const double x = bottom.X(a.level), y = bottom.y0 + bottom.h - bottom.h * a.coinsAfter / coinMax;
            drawing ? Cairo().cairo_line_to(cr, x, y) : Cairo().cairo_move_to(cr, x, y);
            drawing = true;
        }
        Cairo().cairo_stroke(cr);
        std::map<int, int> spent;
        // Lost attempts count too. It is the same sum that went into maxCoins, so no dot rises
        // above the plot.
        for (const CampaignAttempt& a : r.attempts) spent[a.level] += a.spent;
        for (auto [level, coins] : spent) {
            if (!coins) continue;
            Cairo().cairo_arc(cr, bottom.X(level), bottom.y0 + bottom.h - bottom.h * coins / coinMax, 3, 0,
                              2 * M_PI);
            Cairo().cairo_fill(cr);
        }
        const Label& l = legend[i];
        // The seed's colour is still the current one, so the square matches its lines; the label
        // then switches to dark grey, and the next seed sets its own colour again.
        Cairo().cairo_rectangle(cr, l.x, l.y - 11, 14, 14);
        Cairo().cairo_fill(cr);
        Cairo().cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        Text(cr, l.x + 20, l.y + 1, l.text, 13);
    }

    // Attempts over the lines, so a hard level is never hidden behind them. One seed's bars
    // side by side up to four seeds; past that a bar of the mean over the seeds, a tick at the
    // most any seed needed and one dot per seed that needed more than one attempt, in its colour.
    std::vector<std::map<int, int>> attempts;
    for (const CampaignResult& r : results) attempts.push_back(AttemptsByLevel(r));
    if (n <= 4) {
        for (std::size_t i = 0; i < n; ++i) {
            const Rgb c = SeedColour(i);
            // The seeds share 80% of a level's slot. With 15 levels a slot is 108 pixels, so two
            // seeds get 43.2 each, the first starting 43.2 left of the centre.
            const double barW = top.slot() * 0.8 / static_cast<double>(n);
            for (auto [level, count] : attempts[i]) {
                const double x = top.X(level) - top.slot() * 0.4 + barW * static_cast<double>(i);
                const double h = top.h * count / maxAttempts;
                Cairo().cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.85);
                // Half a pixel is left between neighbouring bars, and a bar does not get thinner
                // than 2 pixels.
                Cairo().cairo_rectangle(cr, x, top.y0 + top.h - h, std::max(barW - 0.5, 2.0), h);
                Cairo().cairo_fill(cr);
            }
        }
    } else {
        for (int level = 1; level <= levels; ++level) {
            double sum = 0;
            int seeds = 0, most = 0;
            for (const auto& m : attempts)
                if (auto it = m.find(level); it != m.end())
                    sum += it->second, ++seeds, most = std::max(most, it->second);
            // The mean is over the seeds that reached the level, as the others have no entry for
            // it: counts of 1, 1 and 4 give a bar at 2 and a tick at 4.
            if (!seeds) continue;
            const double x = top.X(level) - top.slot() * 0.4, w = top.slot() * 0.8;
            const double h = top.h * (sum / seeds) / maxAttempts;
            Cairo().cairo_set_source_rgba(cr, 0.25, 0.3, 0.45, 0.8);
            Cairo().cairo_rectangle(cr, x, top.y0 + top.h - h, w, h);
            Cairo().cairo_fill(cr);
            Cairo().cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
            Cairo().cairo_set_line_width(cr, 2);
            const double my = top.y0 + top.h - top.h * most / maxAttempts;
            Cairo().cairo_move_to(cr, x, my);
            Cairo().cairo_line_to(cr, x + w, my);
            Cairo().cairo_stroke(cr);
            // Dots of the seeds that needed more: stacked where several needed as many.
            std::map<int, int> atHeight;
            for (std::size_t i = 0; i < n; ++i) {
                auto it = attempts[i].find(level);
                if (it == attempts[i].end() || it->second < 2) continue;
                const int k = atHeight[it->second]++;
                const Rgb c = SeedColour(i);
                Cairo().cairo_set_source_rgb(cr, c.r, c.g, c.b);
                // Dots with the same count step 5 pixels to the right and wrap inside the bar. At
                // 75 levels w is 17.28, so k = 0, 1, 2, 3 gives offsets 0, 5, 10 and 3.72. The
                // lower bound of 1 keeps the divisor of fmod above zero in a very narrow slot.
                const double dx = x + 3 + std::fmod(5.0 * k, std::max(w - 6, 1.0));
                Cairo().cairo_arc(cr, dx, top.y0 + top.h - top.h * it->second / maxAttempts + 4, 2.5, 0,
                                  2 * M_PI);
                Cairo().cairo_fill(cr);
            }
        }
    }

    // The surface has its own reference from its creation and outlives the context, so it can
    // still be encoded.
    Cairo().cairo_destroy(cr);
    // Encoded in memory, then written whole like every other file the game writes.
    std::string png;
    // cairo hands over the PNG in pieces, which the callback appends in order. The lambda captures
    // nothing, as it must convert to a plain function pointer; the string reaches it through the
    // closure argument.
    const cairo_status_t st = Cairo().cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned int size) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), size);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // Released before the status is looked at, so the failing path frees it too.
    Cairo().cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "could not draw " + pngPath + ": " + Cairo().cairo_status_to_string(st);
        return false;
    }
    std::string failed;
    if (!eng::SafeFile::Write(pngPath, png, failed)) {
        if (error) *error = "could not write " + failed;
        return false;
    }
    return true;
}

// ---- reading a child's lines back -----------------------------------------------------------

bool ParseLines(std::string_view text, CampaignResult& out, std::string* error) {
    // Lines that do not begin with a brace are skipped, so other output may stand between them;
    // one that does must hold a JSON object, or the reading stops. Attempts are appended, so out
    // should come in empty, and after a failure it may be partly filled.
    std::istringstream in{std::string(text)};
    std::string line;
    bool summary = false;
    // Reads the summary's single fault as well as the entries of its passed list; an absent key
    // leaves a default value.
    auto fault = [](const nlohmann::json& j) {
        CampaignFault f;
        f.rule = j.value("rule", "");
        f.detail = j.value("detail", "");
        f.scene = j.value("scene", "");
        f.level = j.value("level", 0);
        f.attempt = j.value("attempt", 0);
        f.frame = j.value("frame", 0L);
        f.seed = j.value("seed", std::uint64_t{0});
        return f;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        // The last argument turns exceptions off: malformed text gives a discarded value, which
        // the next line tests.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            if (error) *error = "not a campaign line: " + line.substr(0, 80);
            return false;
        }
        // An object with "summary" set to true carries the campaign's totals; the others are read
        // as attempts.
        if (j.value("summary", false)) {
            out.seed = j.value("seed", std::uint64_t{0});
            out.player = j.value("player", std::string("expert"));
            out.reactionMs = j.value("reactionMs", 0);
            out.stop = j.value("stop", "");
            out.levelsWon = j.value("levelsWon", 0);
            out.coins = j.value("coins", 0);
            out.earned = j.value("earned", 0);
            out.spent = j.value("spent", 0);
            out.gameSeconds = j.value("gameSeconds", 0.0);
            out.wallSeconds = j.value("wallSeconds", 0.0);
            out.frames = j.value("frames", 0L);
            // The hash is text in base 16, so "ff" reads as 255.
            out.stateHash = std::stoull(j.value("stateHash", std::string("0")), nullptr, 16);
            if (j.contains("fault")) out.fault = fault(j["fault"]);
            if (j.contains("passed"))
                for (const auto& p : j["passed"]) out.passed.push_back(fault(p));
            summary = true;
            continue;
        }
        CampaignAttempt a;
        a.seed = j.value("seed", std::uint64_t{0});
        a.level = j.value("level", 0);
        a.attempt = j.value("attempt", 0);
        a.result = j.value("result", "");
        a.lostBy = j.value("lostBy", "");
        a.seconds = j.value("seconds", 0.0);
        a.castleLeft = j.value("castleLeft", 0.0f);
        a.knightLevel = j.value("knightLevel", 0);
        a.coinsBefore = j.value("coinsBefore", 0);
        a.coinsAfter = j.value("coinsAfter", 0);
        a.stars = j.value("stars", 0);
        a.revived = j.value("revived", false);
        a.videoClosedEarly = j.value("videoClosedEarly", false);
        a.spent = j.value("spent", 0);
        if (j.contains("bought"))
            for (const auto& b : j["bought"]) a.bought.push_back(b.get<std::string>());
        out.attempts.push_back(std::move(a));
    }
    // Attempts without a summary come from a run that did not finish, so the result is refused
    // although out already holds them.
    if (!summary) {
        if (error) *error = "the campaign ended without its summary line";
        return false;
    }
    return true;
}

}  // namespace CampaignReport
