# Character rigs turned into scene objects, and the named preview scenes that show them animated.
set(CW_AREA_SOURCES
  RigBuilder.cpp
  RigPreviewScenes.cpp
  RigSpriteRenderer.cpp
)
