# The kingdom and the map levels built from content, with the pools' object templates.
set(CW_AREA_SOURCES
  BannerRibbon.cpp
  EnemyBuilder.cpp
  GameScenes.cpp
  KingdomScene.cpp
  KingdomScreens.cpp
  LevelScene.cpp
  SceneAnimators.cpp
  SceneCommon.cpp
  ScenePieces.cpp
  ScreenRecipes.cpp
  Templates.cpp
)
