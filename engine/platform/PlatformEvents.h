#pragma once
#include <functional>

union SDL_Event;

namespace eng {

// Where the platform tells the rest of the program what happened outside the game:
// raw SDL events (input reads them), window focus (the game pauses a level on losing it)
// and quitting. Listeners are kept until removed by the id they were given.
namespace PlatformEvents {
using EventListener = std::function<void(const SDL_Event&)>;
using FocusListener = std::function<void(bool focused)>;
using QuitListener = std::function<void()>;
using PadLostListener = std::function<void()>;

int AddEventListener(EventListener fn);
int AddFocusListener(FocusListener fn);
// Told once when quitting is first asked for, before the loop ends: the last chance to save.
int AddQuitListener(QuitListener fn);
// Told when the pad the player was using is unplugged (a level pauses, as on losing focus).
int AddPadLostListener(PadLostListener fn);
void NotifyPadLost();
void RemoveListener(int id);

// Platform side (and tests that fake a focus change).
void DispatchEvent(const SDL_Event& e);
void NotifyFocus(bool focused);
bool focused();

// Asks the main loop to end after the current frame.
void RequestQuit();
bool quitRequested();
void ClearQuit();
}  // namespace PlatformEvents

}  // namespace eng
