# The knight's skill effects: lightning ball, ice spell, tornado, final flame, the sixth
# step's blast, and the panel that shows only the owned skill buttons.
set(CW_AREA_SOURCES
  BoomExplosionController.cpp
  FinalSkillController.cpp
  IceSpellsController.cpp
  SkillController1.cpp
  SkillController2.cpp
  SkillController3.cpp
  SkillsManager.cpp
)
