#pragma once
// Clock, sleep, random numbers and the message box.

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

}  // namespace kit
