# The blows the knight takes, his death and revival, experience, moods and pickups.
set(CW_AREA_SOURCES KnightControllerDamage.cpp)
