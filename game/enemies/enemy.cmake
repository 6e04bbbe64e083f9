# The base every enemy kind builds on, the melee enemy, and the damage rules shared with the tower.
set(CW_AREA_SOURCES
  EnemyBase.cpp
  MeleeController.cpp
  EnemyDamage.cpp
)
