#pragma once
#include <SDL.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// What the engine calls of SDL. The types and macros come from the header as usual; only the
// calls go through the table.
#define CW_SDL_FUNCTIONS(X)                  \
    X(SDL_ConvertSurfaceFormat)              \
    X(SDL_CreateRGBSurfaceWithFormat)        \
    X(SDL_CreateRGBSurfaceWithFormatFrom)    \
    X(SDL_CreateRenderer)                    \
    X(SDL_CreateSoftwareRenderer)            \
    X(SDL_CreateTexture)                     \
    X(SDL_CreateWindow)                      \
    X(SDL_Delay)                             \
    X(SDL_DestroyRenderer)                   \
    X(SDL_DestroyTexture)                    \
    X(SDL_DestroyWindow)                     \
    X(SDL_FreeSurface)                       \
    X(SDL_GameControllerAddMappingsFromRW)   \
    X(SDL_GameControllerClose)               \
    X(SDL_GameControllerFromInstanceID)      \
    X(SDL_GameControllerGetAxisFromString)   \
    X(SDL_GameControllerGetButtonFromString) \
    X(SDL_GameControllerGetJoystick)         \
    X(SDL_GameControllerGetStringForAxis)    \
    X(SDL_GameControllerGetStringForButton)  \
    X(SDL_GameControllerName)                \
    X(SDL_GameControllerOpen)                \
    X(SDL_GetCurrentAudioDriver)             \
    X(SDL_GetCurrentVideoDriver)             \
    X(SDL_GetDesktopDisplayMode)             \
    X(SDL_GetDisplayBounds)                  \
    X(SDL_GetError)                          \
    X(SDL_GetHint)                           \
    X(SDL_GetPerformanceCounter)             \
    X(SDL_GetPerformanceFrequency)           \
    X(SDL_GetRendererInfo)                   \
    X(SDL_GetRendererOutputSize)             \
    X(SDL_GetScancodeFromName)               \
    X(SDL_GetScancodeName)                   \
    X(SDL_GetTicks64)                        \
    X(SDL_GetWindowDisplayIndex)             \
    X(SDL_GetWindowFlags)                    \
    X(SDL_GetWindowFromID)                   \
    X(SDL_GetWindowID)                       \
    X(SDL_GetWindowPosition)                 \
    X(SDL_GetWindowSize)                     \
    X(SDL_InitSubSystem)                     \
    X(SDL_JoystickInstanceID)                \
    X(SDL_LockSurface)                       \
    X(SDL_PollEvent)                         \
    X(SDL_PushEvent)                         \
    X(SDL_Quit)                              \
    X(SDL_QuitSubSystem)                     \
    X(SDL_RWFromConstMem)                    \
    X(SDL_RWFromFile)                        \
    X(SDL_RaiseWindow)                       \
    X(SDL_RenderClear)                       \
    X(SDL_RenderCopyExF)                     \
    X(SDL_RenderCopyF)                       \
    X(SDL_RenderFillRect)                    \
    X(SDL_RenderFillRectF)                   \
    X(SDL_RenderGeometry)                    \
    X(SDL_RenderPresent)                     \
    X(SDL_RenderSetClipRect)                 \
    X(SDL_RenderSetVSync)                    \
    X(SDL_RenderSetViewport)                 \
    X(SDL_SetHint)                           \
    X(SDL_SetHintWithPriority)               \
    X(SDL_SetRenderDrawBlendMode)            \
    X(SDL_SetRenderDrawColor)                \
    X(SDL_SetTextureAlphaMod)                \
    X(SDL_SetTextureBlendMode)               \
    X(SDL_SetTextureColorMod)                \
    X(SDL_SetTextureScaleMode)               \
    X(SDL_SetWindowBordered)                 \
    X(SDL_SetWindowFullscreen)               \
    X(SDL_SetWindowIcon)                     \
    X(SDL_SetWindowMinimumSize)              \
    X(SDL_SetWindowPosition)                 \
    X(SDL_SetWindowSize)                     \
    X(SDL_ShowWindow)                        \
    X(SDL_StopTextInput)                     \
    X(SDL_UnlockSurface)                     \
    X(SDL_UpdateTexture)                     \
    X(SDL_WaitEventTimeout)                  \
    X(SDL_WasInit)                           \
    X(SDL_getenv)

namespace eng {

// SDL, with the display, sound and system libraries it brings along, opened when a window, a
// drawing surface, a sound device or a text is first made: a headless run and the save tools
// never load it.
struct SdlLibrary {
    CW_SDL_FUNCTIONS(CW_LIBRARY_MEMBER)

    // The library, opened on the first call from any thread; null if it cannot be loaded,
    // with the reason in `error`. SDL itself is not started here (SDL_InitSubSystem).
    static const SdlLibrary* Get(std::string* error = nullptr);
    // Shuts SDL down if it was ever opened; nothing to do otherwise.
    static void Quit();
};

// For code that runs only once SDL is open (it holds a window, a renderer or a surface made
// through the table, or its entry point checked SdlLibrary::Get).
const SdlLibrary& Sdl();

}  // namespace eng
