#pragma once
// Included by the file that defines a program's main(). On Windows SDL renames
// that main and starts it from its own entry, with the command line in UTF-8
// (the Windows subsystem's programs have no console main of their own); on
// other systems it changes nothing.

#include <SDL_main.h>
