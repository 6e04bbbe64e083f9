# Which scene is played and how the level stands.
set(CW_AREA_SOURCES LevelManager.cpp)
