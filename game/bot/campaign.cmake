# The campaign: the whole game played through its screens, its shopping policy, the rules
# checked on every frame, and its report and chart.
set(CW_AREA_SOURCES
  Campaign.cpp
  CampaignScreens.cpp
  CampaignPolicy.cpp
  CampaignInvariants.cpp
  CampaignReport.cpp
)
