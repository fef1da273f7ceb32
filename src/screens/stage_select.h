#pragma once
// The day select screen: one framed picture button per day the player has
// reached, grey until the pointer rests on it, and a button back to the title.

#include <array>
#include <string>

#include "app/game_state.h"
#include "assets/image_ref.h"
#include "assets/window_image.h"

namespace screens {

class StageSelect : public app::GameState {
  public:
    static constexpr int kDays = 5;
    static constexpr int kButtonSize = 150;

    StageSelect();
    ~StageSelect() override;
    StageSelect(const StageSelect&) = delete;
    StageSelect& operator=(const StageSelect&) = delete;

    void draw() override;
    void update() override;

    // Top-left corner of day n's button (n from 1 to 5).
    static int ButtonX(int day) { return 100 + ((day - 1) % 3) * 225; }
    static int ButtonY(int day) { return 50 + ((day - 1) / 3) * 190; }
    // Day 1 is always open; day n once game flag n - 2 is set.
    static bool IsDayShown(int day);
    // The morning's stage number that choosing day n starts.
    static int DaytimeStageNumber(int day);
    // The day whose shown button holds the pointer, or 0.
    static int DayUnderPointer();

  private:
    bool isPointerOnReturn() const;
    // The pictures with words on them, in the game's language.
    void loadWordedPictures();
    void releaseWordedPictures();

    std::string language_;
    assets::ImageRef returnOff_;
    assets::ImageRef returnOn_;
    assets::ImageRef dayFrame_;
    std::array<assets::ImageRef, kDays> colour_;
    std::array<assets::ImageRef, kDays> grey_;
    assets::MaskRef dayMask_;
};

}  // namespace screens
