# The end of a level (win, lose, revive, pause, exit) and the way out to another scene.
set(CW_AREA_SOURCES
  LevelManagerOutcome.cpp
  LevelSceneLoader.cpp
)
