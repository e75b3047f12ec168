/*
 * Matches SDL's platform name against four desktop names; any other gives false.
 */
#include "platform/app/Platform.hpp"

#include <string_view>

#include <SDL2/SDL.h>

bool Platform::IsDesktop() {
    const std::string_view name = SDL_GetPlatform();
    return name == "Linux" || name == "Windows" || name == "Mac OS X" || name == "FreeBSD";
}
