#pragma once

// Named scenes "rig/<character>" that show each rig animated by its controller on a loop of
// its states (castlewatch screenshot --scene rig/knight --seconds 2). "rig/<character>/<State>"
// plays one state over and over instead.
void RegisterRigPreviewScenes();
