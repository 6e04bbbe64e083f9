# The main menu, the stage map and every scene change, the loading screen (scene 0), the
# trophy screen, the win panel's stars, and the screens built for them.
set(CW_AREA_SOURCES
  LoadingPanel.cpp
  LoadingScene.cpp
  LoadingScreen.cpp
  LoadingSequence.cpp
  MenuManager.cpp
  MenuScreens.cpp
  MenuShops.cpp
  MenuWidgets.cpp
  StageMapPanel.cpp
  StarsController.cpp
  TrophiesManager.cpp
  TrophyPanel.cpp
  UILevelsManager.cpp
  WinEarnings.cpp
)
