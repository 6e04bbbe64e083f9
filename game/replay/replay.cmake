# The window's level recorder: it needs the level scenes and the field hash of the level run.
set(CW_AREA_SOURCES
  LevelRecorder.cpp
)
