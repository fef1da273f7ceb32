#pragma once
// Clock, sleep, random numbers, the message box and the user's settings folder.

#include <string>

namespace kit {

// Milliseconds since Init.
int NowMs();
void SleepMs(int ms);
// A random integer from 0 to max inclusive.
int Random(int max);
void SeedRandom(unsigned seed);
// Writes "caption: text" to standard error, and shows it in a modal message
// box with an OK button unless the run is headless or SDL_VIDEODRIVER asks for
// a driver without a screen (dummy, offscreen); then it returns at once. It
// may be called before the kit starts.
void MessageBox(const char* caption, const char* text);

// The folder where the user's programs keep their settings, each in a folder
// of its own: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config;
// empty when neither variable tells.
std::string UserSettingsFolder();

}  // namespace kit
