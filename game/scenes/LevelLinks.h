#pragma once

class LevelManager;
class RewardManager;
class SoundManager;

// The hooks through which the level reaches the menus and the services reach the level, set
// by the scene builders (and by tests that build a scene of their own). So the level manager
// includes nothing of the menus, and the services nothing of the level.
namespace LevelLinks {

// The win panel's stars display and the level selection's way to another scene.
void Link(LevelManager& level);
// The battle or kingdom music, by the live level manager.
void Link(SoundManager& sound);
// In a battle the rewarded video is the level's revive: watched, it revives; closed early, it
// takes the offer away.
void Link(RewardManager& reward);

}  // namespace LevelLinks
