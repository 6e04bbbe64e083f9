// The JSON `save write` takes: any text comes back as a record or a reason, in time linear
// in its length; a record that reads writes out as JSON that reads back as itself.
#include <string>

#include "game/profile/Constants.h"
#include "game/profile/GameInfosJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GameInfos defaults = Constants().GetDefaultGameInfos();
    std::string error;
    const std::optional<GameInfos> r =
        GameInfosJson::FromText({reinterpret_cast<const char*>(data), size}, defaults, error);
    if (!r) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::optional<GameInfos> back = GameInfosJson::FromText(GameInfosJson::ToText(*r), defaults, error);
    if (!back || !back->SameValues(*r)) __builtin_trap();
    return 0;
}
