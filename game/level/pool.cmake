# The object pool and the floating damage numbers built on it.
set(CW_AREA_SOURCES
  DamageNumbers.cpp
  ObjectPooler.cpp
  SpawnerController.cpp
)
