#pragma once
// Keyboard and pointer snapshots.

namespace kit {

inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyF1 = 59;
inline constexpr int kKeyLeftCtrl = 0x1D;
inline constexpr int kKeyRightCtrl = 0x9D;
inline constexpr int kKeyEnter = 0x1C;
inline constexpr int kKeyLeftAlt = 0x38;
inline constexpr int kKeyF11 = 0x57;
inline constexpr int kKeyF2 = 0x3C;
inline constexpr int kKeyUp = 0xC8;
inline constexpr int kKeyDown = 0xD0;
inline constexpr int kKeyLeft = 0xCB;
inline constexpr int kKeyRight = 0xCD;
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;

// Fills 256 entries with 1 for keys that are down, 0 otherwise, indexed by
// keyboard scan code (1 Escape, 59 F1, ...).
void GetKeyboardState(char keys[256]);
// Pointer position in picture pixels. Returns 0 on success, -1 on failure.
// A game controller's stick or d-pad moves the pointer by one frame's motion
// each time this is asked: ask once a frame.
int GetPointerPosition(int* x, int* y);
// Bit set of held buttons (kMouseLeft | kMouseRight).
int GetMouseButtons();

}  // namespace kit
