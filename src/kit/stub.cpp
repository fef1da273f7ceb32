// Temporary do-nothing kit so the rest of the game links; replaced by the SDL implementation.
#include "kit/kit.h"

namespace kit {
// Each setter takes its value and drops it, so a later getter in this file returns a fixed answer
// rather than what was set.
void SetWindowTitle(const char*) {}
void SetWindowedMode(bool) {}
void SetRunWhileInactive(bool) {}
void SetGraphicsMode(int, int, int, int) {}
// Init reports success (0), and IsInitialised below answers true, so callers that check either one
// carry on as if the kit were running.
int Init() { return 0; }
void End() {}
bool IsInitialised() { return true; }
void SetMessageHook(MessageHook) {}
int PumpMessages() { return 0; }
int SetDrawTarget(int) { return 0; }
// Always the back buffer, whatever SetDrawTarget was given, since nothing is stored.
int GetDrawTarget() { return kBackBuffer; }
int ClearDrawScreen() { return 0; }
int Present() { return 0; }
void ShowSystemPointer(bool) {}
// Packs the three channels as 0xRRGGBB without masking: MakeColour(255, 128, 0) gives 0xFF8000.
Colour MakeColour(int r, int g, int b) { return (Colour(r) << 16) | (Colour(g) << 8) | Colour(b); }
int LoadGraphic(const char*) { return -1; }
// Each of the `count` output slots gets -1, so a caller walking `out` sees a failed handle in
// every slot rather than leftover values; a count of zero or less writes nothing.
int LoadDivGraphic(const char*, int count, int, int, int, int, int* out) {
    for (int i = 0; i < count; ++i) out[i] = -1;
    return -1;
}
int GetGraphicSize(int, int*, int*) { return -1; }
void DeleteGraphic(int) {}
int MakeScreen(int, int, bool) { return -1; }
void DrawGraphic(int, int, int, bool) {}
void DrawGraphicMirrored(int, int, int, bool) {}
void DrawGraphicStretched(int, int, int, int, int, bool) {}
void DrawGraphicRotated(int, int, double, double, int, bool, bool) {}
void DrawLine(int, int, int, int, Colour) {}
void DrawBox(int, int, int, int, Colour, bool) {}
void SetDrawBright(int, int, int) {}
void SetDrawBlendMode(int, int) {}
void FilterMonochrome(int, int, int) {}
void FilterGaussianBlur(int, int, int) {}
void FilterReduce(int, int, int) {}
std::int64_t ReadPixel(int, int) { return -1; }
int LoadWorkImage(const char*) { return -1; }
int MakeWorkImage(int, int) { return -1; }
int GetWorkImageSize(int, int*, int*) { return -1; }
void FillWorkImage(int, int, int, int, int) {}
void CopyWorkImageRect(int, int, int, int, int, int, int, int) {}
int ReadWorkImagePixel(int, int, int, int*, int*, int*, int*) { return -1; }
void WriteWorkImagePixel(int, int, int, int, int, int, int) {}
int MakeGraphicFromWorkImage(int) { return -1; }
void DeleteWorkImage(int) {}
int MakeMask(int, int, const std::uint8_t*) { return -1; }
int GetMaskSize(int, int*, int*) { return -1; }
void DeleteMask(int) {}
void CreateMaskScreen() {}
void SetUseMaskScreen(bool) {}
void DrawMask(int, int, int, bool) {}
void FillMaskScreen(int) {}
int CreateFont(const char*, int, int, int) { return 0; }
void DeleteFont(int) {}
int DefaultFont() { return 0; }
void DrawText(int, int, const char*, Colour, int, Colour) {}
// A fixed 8 pixels per byte, so "abc" measures 24 whatever the font; FontHeight below pairs it
// with a fixed 16.
int TextWidth(const char*, int byteLength, int) { return byteLength * 8; }
int FontHeight(int) { return 16; }
// -1 is the failure handle that sound.h documents, so sound code takes the no-sound path.
int LoadSound(const char*, int) { return -1; }
void DeleteSound(int) {}
void SetSoundVolume(int, int) {}
void PlaySound(int, int) {}
void StopSound(int) {}
bool IsSoundPlaying(int) { return false; }
bool HasAudioDevice() { return false; }
// All 256 entries are zeroed, so no key ever reads as down.
void GetKeyboardState(char keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = 0;
}
int GetPointerPosition(int*, int*) { return -1; }
int GetMouseButtons() { return 0; }
int NowMs() { return 0; }
void SleepMs(int) {}
int Random(int) { return 0; }
void SeedRandom(unsigned) {}
void MessageBox(const char*, const char*) {}
int OpenTextFile(const char*) { return -1; }
// At end from the start and no line to read, so a read loop over a data file ends at once.
bool TextFileAtEnd(int) { return true; }
bool ReadTextLine(int, std::string*) { return false; }
void CloseTextFile(int) {}
// Unlike text_file.cpp's version, backslashes are left as they are.
std::string HostPath(const char* gamePath) { return gamePath; }
}  // namespace kit

namespace kit::testing {
void EnableHeadless() {}
// Reports headless even though EnableHeadless above stores nothing.
bool IsHeadless() { return true; }
void AdvanceClockMs(int) {}
void SetPointer(int, int) {}
void SetMouseButtons(int) {}
void SetKey(int, bool) {}
void RequestClose() {}
bool SaveScreenshot(const std::string&) { return false; }
// -1 is the value testing.h gives for a pixel outside the frame.
long ReadPresentedPixel(int, int) { return -1; }
}  // namespace kit::testing
