# The level bot, the headless level run it plays in, and the stage profiles it plays with.
set(CW_AREA_SOURCES
  LevelBot.cpp
  LevelRun.cpp
  StageProfile.cpp
)
