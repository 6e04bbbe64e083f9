# The strike shared by every damaging object of the knight's side.
set(CW_AREA_SOURCES Strike.cpp)
