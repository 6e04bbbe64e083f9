// The report of campaigns: the lines a campaign prints read back whole, and the report
// directory gets the JSON and a chart of the right size.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/bot/CampaignReport.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

CampaignResult Seed(std::uint64_t seed, int levels) {
    CampaignResult r;
    r.seed = seed;
    r.stop = "done";
    for (int l = 1; l <= levels; ++l)
        for (int a = 1; a <= 1 + (l + static_cast<int>(seed)) % 3; ++a) {
            CampaignAttempt t;
            t.seed = seed;
            t.level = l;
            t.attempt = a;
            t.result = a == 1 + (l + static_cast<int>(seed)) % 3 ? "won" : "lost";
            if (t.result == "lost") t.lostBy = "castle";
            t.seconds = 60 + l;
            t.castleLeft = 0.5f + 0.01f * l;
            t.knightLevel = l;
            t.coinsBefore = 100 * l;
            t.coinsAfter = 100 * l + 80;
            t.bought = {"ATTACK", "equip SWORD2", "SPEED BOOST"};
            t.spent = 300;
            r.attempts.push_back(t);
        }
    r.levelsWon = levels;
    r.stateHash = 0xfeedface12345678ull + seed;
    r.passed.push_back({"alloc", "9 heap allocations in one frame", "Level1", 1, 1, 260, seed});
    return r;
}

TEST(CampaignReportTest, PrintedLinesReadBackWhole) {
    const CampaignResult r = Seed(3, 4);
    std::string lines;
    for (const CampaignAttempt& a : r.attempts) lines += a.ToJson() + "\n";
    lines += r.SummaryJson() + "\n";
    CampaignResult back;
    std::string error;
    ASSERT_TRUE(CampaignReport::ParseLines(lines, back, &error)) << error;
    ASSERT_EQ(back.attempts.size(), r.attempts.size());
    for (std::size_t i = 0; i < r.attempts.size(); ++i)
        EXPECT_EQ(back.attempts[i].ToJson(), r.attempts[i].ToJson());
    EXPECT_EQ(back.SummaryJson(), r.SummaryJson());

    // Broken or cut-short output is refused with a reason.
    for (const std::string& bad :
         {r.attempts[0].ToJson() + "\n", std::string("{\"level\": 1,\n") + r.SummaryJson()}) {
        CampaignResult out;
        EXPECT_FALSE(CampaignReport::ParseLines(bad, out, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(CampaignReportTest, ReportDirectoryHoldsTheJsonAndTheChart) {
    profile_test::TempDir dir("cw-campaign-report");
    const std::vector<CampaignResult> results = {Seed(1, 20), Seed(2, 17)};
    std::string error;
    ASSERT_TRUE(CampaignReport::Write(dir.path() + "/out", results, &error)) << error;

    std::ifstream f(dir.path() + "/out/campaign.json");
    const nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    ASSERT_EQ(j["seeds"].size(), 2u);
    EXPECT_EQ(j["seeds"][1]["summary"]["seed"], 2);
    EXPECT_EQ(j["seeds"][0]["attempts"].size(), results[0].attempts.size());
    // Per level across seeds: level 18 was reached by one seed only.
    ASSERT_EQ(j["levels"].size(), 20u);
    EXPECT_EQ(j["levels"][0]["seedsWon"], 2);
    EXPECT_EQ(j["levels"][17]["seedsWon"], 1);
    const std::vector<CampaignReport::LevelRow> rows = CampaignReport::Levels(results);
    // Level 1: seed 1 won at its third attempt, seed 2 at its first.
    EXPECT_EQ(rows[0].minAttempts, 1);
    EXPECT_EQ(rows[0].maxAttempts, 3);
    EXPECT_EQ(rows[0].firstTry, 1);
    EXPECT_DOUBLE_EQ(rows[0].meanAttempts, 2.0);

    cairo_surface_t* png = cairo_image_surface_create_from_png((dir.path() + "/out/campaign.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1800);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1000);
    cairo_surface_destroy(png);

    // A report directory that cannot be made is an error, not a crash.
    EXPECT_FALSE(CampaignReport::Write("/proc/no-such/dir", results, &error));
    EXPECT_FALSE(error.empty());
}

// The balance table: a stage's mean is the mean of the seeds' means with its standard error
// over the seeds; a finale no seed won shows "-"; the player is named in the table and the JSON.
TEST(CampaignReportTest, StageTableGivesMeansWithErrorsAndMarksAnUnwonFinale) {
    std::vector<CampaignResult> results = {Seed(1, 14), Seed(2, 14)};
    for (CampaignResult& r : results) r.player = "casual", r.reactionMs = 250;
    // Seed 2 without its level 14: the two seeds' means differ.
    std::erase_if(results[1].attempts, [](const CampaignAttempt& a) { return a.level == 14; });
    auto mean = [](const CampaignResult& r) {
        int n = 0, sum = 0;
        for (const CampaignAttempt& a : r.attempts)
            if (a.result == "won") ++n, sum += a.attempt;
        return static_cast<double>(sum) / n;
    };
    const double m1 = mean(results[0]), m2 = mean(results[1]);
    ASSERT_NE(m1, m2);
    const std::vector<CampaignReport::StageRow> stages = CampaignReport::Stages(results);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_NEAR(stages[0].mean, (m1 + m2) / 2, 1e-9);
    EXPECT_NEAR(stages[0].stderr_, std::abs(m1 - m2) / 2, 1e-9);  // two seeds: sd / sqrt 2
    EXPECT_FALSE(stages[0].finaleWon);
    EXPECT_NEAR(stages[0].castleLowest, 0.51, 1e-6);

    const std::string table = CampaignReport::Table(results);
    EXPECT_NE(table.find("player: casual (250 ms), 2 seeds"), std::string::npos) << table;
    char se[64];
    std::snprintf(se, sizeof se, "%.2f ± %.2f", (m1 + m2) / 2, std::abs(m1 - m2) / 2);
    const std::string row =
        table.substr(table.find("\n  1 "), table.find("most attempts") - table.find("\n  1 "));
    EXPECT_NE(row.find(se), std::string::npos) << row;
    EXPECT_NE(row.find("%        -  "), std::string::npos) << "the unwon finale: " << row;
    const nlohmann::json j = nlohmann::json::parse(CampaignReport::Json(results), nullptr, false);
    EXPECT_EQ(j["player"], "casual");
    EXPECT_EQ(j["reactionMs"], 250);
    EXPECT_EQ(j["seeds"][0]["summary"]["player"], "casual");

    // With the finale won, its mean is shown.
    const std::string won = CampaignReport::Table({Seed(1, 15)});
    EXPECT_EQ(won.find("%        -  "), std::string::npos) << won;
}

}  // namespace
