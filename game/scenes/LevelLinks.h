#pragma once

class CastleWarnings;
class EnemiesManager;
class LevelManager;
class RewardManager;
class SoundManager;

// The hooks through which the level reaches the knight and the menus, and the services the
// level, set
// by the scene builders (and by tests that build a scene of their own). So the level includes
// nothing of the knight or the menus, and the services nothing of the level.
namespace LevelLinks {

// The win panel's stars display, the level selection's way to another scene, the knight's
// and the castle's side of a loss, a win and a revive, and whether every wave is beaten.
void Link(LevelManager& level);
// The knight's mood when a wave is beaten.
void Link(EnemiesManager& waves);
// The foes the castle's warnings watch.
void Link(CastleWarnings& warnings);
// The battle or kingdom music, by the live level manager.
void Link(SoundManager& sound);
// In a battle the rewarded video is the level's revive: watched, it revives; closed early, it
// takes the offer away.
void Link(RewardManager& reward);

}  // namespace LevelLinks
