# The knight's sword combo, skills, boosts, final skill and the wings/cannon switch.
set(CW_AREA_SOURCES KnightControllerCombat.cpp)
