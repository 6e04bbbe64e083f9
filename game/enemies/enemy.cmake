# The melee enemy and the damage rules every enemy kind shares.
set(CW_AREA_SOURCES
  EnemyController.cpp
  EnemyDamage.cpp
)
