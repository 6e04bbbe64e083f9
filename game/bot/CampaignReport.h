#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/bot/Campaign.h"

// What a designer reads after campaigns: campaign.json (every attempt of every seed, each
// seed's summary, and the attempts per level across seeds) and campaign.png, a chart of the
// attempts per level as bars, the castle's health left and the coins as lines, the stage
// boundaries marked, one colour per seed.
namespace CampaignReport {

// Per level across seeds, and per stage: the numbers of the balance table.
struct LevelRow {
    int level = 0;
    int seeds = 0;  // seeds that won it
    int minAttempts = 0, maxAttempts = 0;
    double meanAttempts = 0;
    int firstTry = 0;  // seeds that won it at the first attempt
};
std::vector<LevelRow> Levels(const std::vector<CampaignResult>& results);
struct StageRow {
    int stage = 0;
    int seedLevels = 0;  // won
    double mean = 0;     // attempts per won level: the mean of the seeds' means
    double stderr_ = 0;  // its standard error over the seeds
    int max = 0, firstTry = 0;
    bool finaleWon = false;  // by any seed; else there is no finale mean
    double finale = 0;
    double castleLowest = 1;       // the castle's least health left at a win, 0..1
    int seedsCastleBelowHalf = 0;  // seeds with a win of the stage that left it below half
};
std::vector<StageRow> Stages(const std::vector<CampaignResult>& results);
// "casual (250 ms)" or "expert": who played.
std::string PlayerLabel(const std::vector<CampaignResult>& results);
// "stage 1: levels 1-15, attempts mean 1.07, max 2, first-try 95%" lines, and a per-seed line.
std::string Table(const std::vector<CampaignResult>& results);

std::string Json(const std::vector<CampaignResult>& results);
// Writes campaign.json and campaign.png into `dir` (made if missing).
bool Write(const std::string& dir, const std::vector<CampaignResult>& results, std::string* error);
bool DrawChart(const std::string& pngPath, const std::vector<CampaignResult>& results, std::string* error);

// Reads back the JSON lines a campaign printed (attempts, then its summary line): how the
// seeds run in child processes come home. False with a message on a line that is not ours.
bool ParseLines(std::string_view text, CampaignResult& out, std::string* error);

}  // namespace CampaignReport
