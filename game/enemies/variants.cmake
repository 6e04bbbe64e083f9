# The five other enemy kinds: hunter-thrower, patroller, trooper, rammer and rider.
set(CW_AREA_SOURCES
  EnemyController2.cpp
  EnemyController3.cpp
  EnemyController4.cpp
  EnemyController5.cpp
  EnemyController6.cpp
)
