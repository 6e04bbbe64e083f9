#pragma once
#include <string>
#include <vector>

namespace eng {

// Libraries the game opens when it first needs them rather than at start-up, so a run that
// draws no art, plays no sound or sets no text never pays the loader for them and for all
// they pull in. Each user keeps a table of the functions it calls: a struct with one member
// per function, named as the function.
namespace SharedLibrary {

struct Symbol {
    const char* name;
    void** slot;
};

// Opens `soname` (kept open for the rest of the run) and fills every slot from it and the
// libraries it depends on. On failure returns false with the reason in `error`, and clears
// the slots again, so a table is either whole or empty. Safe from any thread.
bool Load(const char* soname, const std::vector<Symbol>& symbols, std::string& error);

// The table of `soname`, filled on the first call from any thread and kept; null if the
// library cannot be loaded, with the reason in `error`. `symbols(table)` lists its slots.
template <class Table, class Symbols>
const Table* Open(const char* soname, Symbols symbols, std::string* error = nullptr) {
#ifdef __EMSCRIPTEN__
    // Its table is never made, so nothing of the library is linked.
    if constexpr (requires { Table::kNotInBrowserBuild; }) {
        if (error) *error = std::string(soname) + " is not part of the browser build";
        return nullptr;
    }
#endif
    struct Loaded {
        Table table;
        std::string error;
        bool ok = false;
    };
    static const Loaded loaded = [&] {
        Loaded l;
        l.ok = Load(soname, symbols(l.table), l.error);
        return l;
    }();
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.table : nullptr;
}

}  // namespace SharedLibrary
}  // namespace eng

// A table listed once as X(name) entries:
//   #define FOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooLibrary { FOO_FUNCTIONS(CW_LIBRARY_MEMBER) };
//   SharedLibrary::Open<FooLibrary>("libfoo.so.1", [](FooLibrary& t) {
//       return std::vector<SharedLibrary::Symbol>{FOO_FUNCTIONS(CW_LIBRARY_SYMBOL)}; });
#ifdef __EMSCRIPTEN__
// The browser build links its libraries in: a table is filled as it is made.
#define CW_LIBRARY_MEMBER(name) decltype(&::name) name = &::name;
#else
#define CW_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#endif
// In a table whose library the browser build lacks: Open says so there instead of linking it.
#define CW_LIBRARY_NOT_IN_BROWSER_BUILD static constexpr bool kNotInBrowserBuild = true;
#define CW_LIBRARY_SYMBOL(name) ::eng::SharedLibrary::Symbol{#name, reinterpret_cast<void**>(&t.name)},
