# The on-screen notice of saves that failed and of a save that cannot be read.
set(CW_AREA_SOURCES SaveNotice.cpp)
