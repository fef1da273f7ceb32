#pragma once
// State shared by the parts of the platform layer. Private to src/kit/.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/handle_table.h"
#include "kit/window.h"

namespace kit::detail {

// A drawable picture. Every picture is a render-target texture so filters can
// read it back and off-screen pictures can be drawn into.
struct Graphic {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool withAlpha = true;
    // The picture enlarged twice without its partly transparent pixels, and
    // those pixels alone with the box around them: made on its second such
    // draw since it last changed, and dropped whenever it changes (software
    // renderer only).
    SDL_Texture* doubled = nullptr;
    SDL_Texture* partial = nullptr;
    SDL_Rect partialBox{};
    bool doubleRefused = false;
    bool drawnDoubled = false;  // drawn at twice its size once since it last changed
    // The alpha of every pixel as loaded, row by row, so that what a picture
    // shows at a point can be asked without reading the texture back; empty
    // for pictures drawn into or filtered since (their pixels are unknown).
    std::vector<std::uint8_t> alpha{};
};

// The largest side and the most pixels any picture, picture file, work image
// or mask may have (128 MB of colour): far beyond what the game draws, and a
// bound on what a damaged file or setting can make the kit allocate.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 32ll * 1024 * 1024;
inline bool PictureSizeAllowed(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
           std::int64_t{w} * h <= kMaxPicturePixels;
}

// What all pictures held at once may cost: textures with their alpha and
// enlarged copies, and work images. Playing every scripted day and night holds
// at most 41 MB, and the game's own pictures all loaded at once would take 40
// MB (7.96 million pixels at 5 bytes); the budget leaves four times that. Past
// it a picture reads as missing, as a missing file does, so damaged data
// cannot make the game hold gigabytes.
inline constexpr std::int64_t kPictureBudgetBytes = 160ll * 1024 * 1024;
// What a picture the kit holds costs: its colour and its alpha.
inline constexpr std::int64_t kHeldBytesPerPixel = 5;
// The budget in force: kPictureBudgetBytes unless a test asks for another.
std::int64_t& PictureBudget();
std::int64_t LivePictureBytes();
// Whether `moreBytes` of new pictures still fit in the budget.
bool PictureBudgetAllows(std::int64_t moreBytes);

struct WorkImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

struct CachedText {
    SDL_Texture* fill = nullptr;
    SDL_Texture* edge = nullptr;
    int width = 0;
    int height = 0;
};

struct Font {
    TTF_Font* font = nullptr;
    TTF_Font* outline = nullptr;  // the same face with an outline, for edged types
    int edgeSize = 0;
    std::unordered_map<std::string, CachedText> cache;
};

struct Sound {
    Mix_Chunk* chunk = nullptr;
    int group = 0;              // kEffectsGroup, kMusicGroup
    std::vector<int> channels;  // mixer channels reserved for this sound's overlapping plays
    int volume = 255;
};

struct TextFile {
    std::string bytes;
    std::size_t pos = 0;
};

struct Settings {
    std::string title = "Mirelune";
    bool windowed = true;
    int width = 800;
    int height = 480;
    int windowScale = 1;      // the window opens at this multiple of the picture
    bool fullscreen = false;  // desktop fullscreen, asked for by the player
    ScaleMode scaleMode = ScaleMode::kFit;
    std::array<int, 2> groupVolume{100, 100};  // per cent, by sound group
};

struct ScriptedInput {
    int pointerX = 0;
    int pointerY = 0;
    int buttons = 0;
    std::array<char, 256> keys{};
};

// A game controller as the kit last saw it. Its buttons and sticks stand in
// for the mouse and keys (gamepad.cpp).
struct Pad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;  // null for a pad known only by its events
    std::uint32_t buttons = 0;                 // a bit per SDL_GameControllerButton
    std::array<int, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// The devices as the kit last saw them, kept from SDL's events so that a
// snapshot can bring itself up to date without handling anything else.
struct DeviceInput {
    std::array<std::uint8_t, SDL_NUM_SCANCODES> keys{};
    int buttons = 0;  // kMouseLeft | kMouseRight
    int windowX = 0;  // pointer in window coordinates
    int windowY = 0;
    // Presses seen since the last snapshot, kept even when the key or button
    // went up again before it: a tap shorter than a frame still counts once.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> keysPressed{};
    int buttonsPressed = 0;
    // Where the pointer was at the first of those button presses.
    int pressX = 0;
    int pressY = 0;
    // Game controllers, in the order they appeared.
    std::vector<Pad> pads;
    // The pads' pointer: how far past windowX/windowY it has moved within a
    // window pixel, and for how many frames a stick or d-pad has moved it.
    double padRestX = 0;
    double padRestY = 0;
    int padHeldFrames = 0;
};

struct State {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool softwareRenderer = false;
    SDL_Texture* backBuffer = nullptr;  // what the game draws into
    SDL_Texture* presented = nullptr;   // a copy of the frame last shown
    // The frame enlarged by a whole multiple on its way to a size between
    // multiples (fit mode); remade when the multiple changes.
    SDL_Texture* enlarged = nullptr;
    int enlargedScale = 0;
    int drawTarget = kBackBuffer;

    int brightR = 255, brightG = 255, brightB = 255;
    int blendMode = 0;
    int blendParam = 255;

    HandleTable<Graphic> graphics;
    HandleTable<WorkImage> workImages;
    HandleTable<Mask> masks;
    HandleTable<Font> fonts;
    HandleTable<Sound> sounds;
    HandleTable<TextFile> textFiles;
    int defaultFont = -1;

    std::vector<std::uint8_t> maskScreen;  // empty until created
    bool useMask = false;

    bool audio = false;
    std::vector<int> freeChannels;
    int channelCount = 0;
    std::vector<std::uint64_t> channelStarted;  // play order per channel, to find the oldest
    // Per channel, when on the game's clock its play ends (ms): what is heard
    // by the game's own time, however fast or slow the device plays it.
    std::vector<std::int64_t> channelEndsMs;
    std::uint64_t playCounter = 0;

    std::uint64_t startTicks = 0;
    MessageHook hook = nullptr;
    bool closeRequested = false;  // by the test harness
    bool closePending = false;    // a close request read from SDL, not yet delivered
    bool fullscreenTogglePending = false;
    bool fullscreenToggledByKey = false;  // not yet taken by TakeFullscreenKey
    int windowedW = 0, windowedH = 0;     // the window's size before fullscreen
    bool windowGone = false;
    DeviceInput device;
    long presentCount = 0;
};

State& S();

// Survive End()/Init(): chosen before Init and by the test harness.
Settings& Config();
bool Headless();
// Headless with the virtual clock and the dummy drivers (not a scripted play
// shown at the game's own pace, see testing::UseRealClockAndWindow).
bool VirtualClockAndDummyDrivers();
// Input comes from SDL's events (the devices, or events a test pushes) rather
// than from the test script.
bool DeviceInputOn();
std::int64_t& VirtualClock();
ScriptedInput& Scripted();
std::mt19937& RandomEngine();

// The texture of the current draw target, and its size.
SDL_Texture* TargetTexture();
void TargetSize(int* w, int* h);
// Selects `texture` as the renderer's target (nullptr = the window).
void BindTarget(SDL_Texture* texture);
// Re-selects the game's current draw target after a private detour.
void RebindDrawTarget();

// Pixel access to a render-target texture (0xAARRGGBB).
bool ReadTexture(SDL_Texture* texture, const SDL_Rect& area, std::uint32_t* out);
bool WriteTexture(SDL_Texture* texture, const SDL_Rect& area, const std::uint32_t* pixels);
// A new render-target texture, filled with `fill` (0xAARRGGBB).
SDL_Texture* NewTargetTexture(int w, int h, std::uint32_t fill);

// True when `driver` is one of the video drivers named in SDL_VIDEODRIVER
// (a comma-separated list).
bool DriverAskedFor(const char* driver);

// Where the back buffer is shown in the window's drawable area.
SDL_Rect OutputRect();
// Maps a window position to back-buffer pixels; positions beside the picture
// map outside 0..width-1 / 0..height-1.
void WindowToGame(int* x, int* y);
// Reads every pending SDL event into the device state; close requests and
// window changes are kept for PumpMessages.
void DrainEvents();
// In a browser, the page is drawn and its events delivered only while the game
// waits: lets the browser run once a frame when the frame did not wait.
void LetTheBrowserRun();

// Game controllers (gamepad.cpp). OpenPads starts SDL's controller support and
// opens the pads already there; without it (or without pads) nothing changes.
void OpenPads();
void ClosePads();
// Reads a controller event (plugged in, pulled out, button, axis) into the
// device state; false for any other event.
bool ReadPadEvent(const SDL_Event& e);
// What the pads hold down now, as mouse buttons (kMouseLeft | kMouseRight)
// and as keys (SDL scan codes).
int PadMouseButtons(const DeviceInput& d);
bool PadHoldsKey(const DeviceInput& d, SDL_Scancode code);
// Moves the pointer by one frame of the sticks' and d-pads' motion.
void StepPadPointer();

// Loads an image file as a 32-bit 0xAARRGGBB surface; nullptr for a missing,
// broken or absurdly large file.
SDL_Surface* LoadImageSurface(const char* gamePath);
// The picture as the bytes of a PNG file; false when it could not be encoded.
bool EncodePng(SDL_Surface* surface, std::string* bytes);
// A new picture holding a copy of the pixels (0xAARRGGBB rows `pitch` bytes apart).
int AddGraphic(const std::uint32_t* pixels, int w, int h, int pitch);
// All pixels of a picture, row by row, and writing them back.
bool ReadGraphic(const Graphic& g, std::vector<std::uint32_t>* pixels);
bool WriteGraphic(Graphic& g, const std::vector<std::uint32_t>& pixels);
// Forgets the enlarged copy of a picture whose pixels are about to change.
void DropDoubled(Graphic& g);

// Multiplies a channel by the draw brightness.
int Bright(int value, int bright);

// Mask drawing support: snapshot the target area before drawing and put back
// the pixels the mask screen protects afterwards.
class MaskedDraw {
  public:
    // `area` is the part of the draw target the drawing may touch.
    explicit MaskedDraw(SDL_Rect area);
    MaskedDraw();  // the whole draw target
    ~MaskedDraw();
    MaskedDraw(const MaskedDraw&) = delete;
    MaskedDraw& operator=(const MaskedDraw&) = delete;

  private:
    void Begin(SDL_Rect area);
    bool active_ = false;
    SDL_Rect area_{};
};

// Releases what each part holds; called by End().
void ReleaseFonts();
void ReleaseSounds();
void OpenAudio();
// Stops every sound at once; CloseAudio then releases the device.
void SilenceAudio();
void CloseAudio();

}  // namespace kit::detail
