// The campaign's shortest slice, for the sanitizer stage: the loading screen, the kingdom, the
// stage map, level 1 and back to the kingdom, twice from the same seed with the same outcome.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/bot/Campaign.h"

namespace {

Campaign::Options FirstLevel(std::uint64_t seed) {
    Campaign::Options o;
    o.seed = seed;
    o.untilLevel = 1;
    o.maxAttempts = 6;
    // Allocations are not counted here (the sanitizer owns the allocator); every other rule holds.
    return o;
}

TEST(CampaignSanitizeSlice, FirstLevelTwiceFromTheSameSeed) {
    const CampaignResult a = Campaign(FirstLevel(4)).Run();
    for (const CampaignFault& f : a.passed) std::cout << "known fault: " << f.ToLine() << "\n";
    if (a.fault) ADD_FAILURE() << a.fault->ToLine();
    EXPECT_EQ(a.stop, "done");
    EXPECT_EQ(a.levelsWon, 1);
    const CampaignResult b = Campaign(FirstLevel(4)).Run();
    ASSERT_EQ(a.attempts.size(), b.attempts.size());
    for (std::size_t i = 0; i < a.attempts.size(); ++i)
        EXPECT_EQ(a.attempts[i].ToJson(), b.attempts[i].ToJson());
    EXPECT_EQ(a.stateHash, b.stateHash);
    EXPECT_EQ(a.frames, b.frames);
}

}  // namespace
