// The key bindings: the defaults in content/input and the player's overrides in the settings.
#include "engine/platform/KeyBindings.h"
#include "fuzz/content/FuzzContentCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the file: the build's defaults or a player's overrides on top of them.
    const bool overrides = data[0] & 1;
    eng::KeyBindings bindings;
    if (overrides) bindings.LoadDefaults(eng::KeyBindings::DefaultsPath());
    const auto before = bindings.bindings().size();
    const bool ok = bindings.Parse(AsText(data + 1, size - 1), "fuzz.json", overrides);
    // Refused overrides leave the bindings as they were.
    if (!ok && overrides && bindings.bindings().size() != before) __builtin_trap();
    (void)bindings.HelpLines();
    return 0;
}
