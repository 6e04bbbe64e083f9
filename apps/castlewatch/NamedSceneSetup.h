#pragma once

// Registers every scene that `castlewatch screenshot --scene NAME` and the sandbox window can
// build by name: the engine's gallery and demos now, the game's scenes as they arrive.
void RegisterNamedScenes();
