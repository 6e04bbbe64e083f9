#pragma once

// What the knight picks up is worth, in coins: the coins enemies drop, and the coin bag a
// barrel leaves, which grows with the level's difficulty.
namespace LootValues {

inline constexpr int kSilverCoin = 1;
inline constexpr int kGoldenCoin = 5;
inline constexpr int kDiamond = 20;

// Multiplied in this order, as the coin counts of saved campaigns were made.
inline int CoinBag(float difficulty) { return static_cast<int>(difficulty * 100 * 0.7f); }

}  // namespace LootValues
