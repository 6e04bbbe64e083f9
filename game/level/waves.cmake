# The wave sequencer, the waves and the level files that describe them.
set(CW_AREA_SOURCES
  EnemiesManager.cpp
  WageManager.cpp
  LevelData.cpp
)
