# Music, effects and the volume sliders.
set(CW_AREA_SOURCES SoundManager.cpp)
