# The knight's sword hits.
set(CW_AREA_SOURCES KnightSwordController.cpp)
