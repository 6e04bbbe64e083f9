# The knight's skill effects: lightning ball, ice spell, tornado, final flame, the sixth
# step's blast, and the panel that shows only the owned skill buttons.
set(CW_AREA_SOURCES
  BoomExplosionController.cpp
  FinalSkillController.cpp
  IceSpellPartController.cpp
  IceSpellsController.cpp
  LightningBallController.cpp
  SkillsManager.cpp
  TornadoController.cpp
)
