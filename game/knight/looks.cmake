# The knight's equipment on his body parts, and the mood icons over him.
set(CW_AREA_SOURCES
  DeadEmotionController.cpp
  EmotionController.cpp
  SkinLoader.cpp
)
