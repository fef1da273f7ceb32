#pragma once
// Clock, sleep, random numbers and the message box.

namespace kit {

// Milliseconds since Init.
int NowMs();
void SleepMs(int ms);
// A random integer from 0 to max inclusive.
int Random(int max);
void SeedRandom(unsigned seed);
// A modal message box with an OK button; in a headless run the message goes to
// standard error instead and the call returns at once.
void MessageBox(const char* caption, const char* text);

}  // namespace kit
