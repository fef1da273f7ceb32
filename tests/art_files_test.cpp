// The made pictures and animations, read through the game's own loaders: every
// table entry loads with a size, every animation has the frames its users index,
// and every frame's picture loads and is not blank.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/image_ref.h"
#include "assets/registries.h"
#include "kit/kit.h"
#include "kit_fixture.h"
#include "scene/startup_assets.h"

namespace {

class ArtFiles : public KitInGameDirTest {};

// True when some pixel of the picture file is not fully transparent.
bool HasVisiblePixels(const std::string& path) {
    const int work = kit::LoadWorkImage(path.c_str());
    if (work < 0)
        return false;
    int w = 0, h = 0;
    kit::GetWorkImageSize(work, &w, &h);
    bool seen = false;
    for (int y = 0; y < h && !seen; ++y) {
        for (int x = 0; x < w && !seen; ++x) {
            int r, g, b, a;
            kit::ReadWorkImagePixel(work, x, y, &r, &g, &b, &a);
            seen = a > 0;
        }
    }
    kit::DeleteWorkImage(work);
    return seen;
}

void ExpectFramesLoaded(const assets::Animation& animation, const std::string& name) {
    ASSERT_FALSE(animation.frames().empty()) << name;
    for (const assets::AnimationFrame& frame : animation.frames()) {
        EXPECT_NE(frame.handle, -1) << name;
        EXPECT_GT(frame.width, 0) << name;
        EXPECT_GT(frame.height, 0) << name;
        EXPECT_GT(frame.duration, 0) << name;
    }
}

TEST_F(ArtFiles, SharedTablesLoadEveryPicture) {
    assets::LoadCommonImages();
    assets::LoadHeroinePictures();
    assets::LoadTalkWindowSub();
    for (const assets::ImageRef& image : assets::commonImages) {
        EXPECT_NE(image.handle, -1);
        EXPECT_GT(image.width, 0);
    }
    for (const assets::ImageRef& image : assets::heroinePictures) {
        EXPECT_NE(image.handle, -1);
        // The picture-reaction area (80..160, 220..270 from its corner) lies on it.
        EXPECT_GT(image.width, 160);
        EXPECT_GT(image.height, 270);
    }
    EXPECT_NE(assets::talkWindowSub.handle, -1);
    EXPECT_NE(assets::talkWindowSubEnglish.handle, -1);
    for (assets::ImageRef& image : assets::commonImages)
        assets::DeleteImage(image);
    for (assets::ImageRef& image : assets::heroinePictures)
        assets::DeleteImage(image);
    assets::DeleteImage(assets::talkWindowSub);
    assets::DeleteImage(assets::talkWindowSubEnglish);
}

TEST_F(ArtFiles, CommonAnimationsHaveFrames) {
    assets::LoadCommonAnimations();
    for (const auto& animation : assets::commonAnimations) {
        ASSERT_TRUE(animation);
        ExpectFramesLoaded(*animation, "common animation");
    }
    assets::ReleaseCommonAnimations();
}

TEST_F(ArtFiles, HeroineAnimationsHoldTheFramesHerStatesUse) {
    scene::LoadHeroineAnimations();
    // The highest frame index (exclusive) each entry's state ranges reach.
    const struct {
        int entry;
        size_t frames;
    } kNeeds[] = {{0, 8},  {1, 1},  {2, 1},  {3, 8},  {13, 6},  {14, 6},
                  {19, 3}, {20, 6}, {21, 4}, {22, 3}, {23, 12}, {25, 12}};
    for (int i = 0; i < scene::kHeroineAnimationCount; ++i) {
        ASSERT_TRUE(scene::heroineAnimations[i]);
        ExpectFramesLoaded(*scene::heroineAnimations[i], "heroine entry " + std::to_string(i));
    }
    for (const auto& need : kNeeds) {
        EXPECT_GE(scene::heroineAnimations[need.entry]->frames().size(), need.frames)
            << "heroine entry " << need.entry;
    }
    scene::ReleaseSceneAssets();
}

TEST_F(ArtFiles, MonsterEffectAndFatalityAnimationsLoad) {
    const struct {
        const char* path;
        size_t frames;  // 0: any number
    } kAnimations[] = {
        {"data\\images\\enemy\\1.anim", 16},
        {"data\\images\\enemy\\1-search-west.anim", 0},
        {"data\\images\\enemy\\1-search-south.anim", 0},
        {"data\\images\\enemy\\3-f.anim", 0},
        {"data\\images\\enemy\\3-b.anim", 0},
        {"data\\images\\enemy\\3-eat-f.anim", 0},
        {"data\\images\\enemy\\3-eat-b.anim", 0},
        {"data\\images\\enemy\\5-bf.anim", 0},
        {"data\\images\\enemy\\5-bb.anim", 0},
        {"data\\images\\enemy\\2.anim", 0},
        {"data\\images\\enemy\\4.anim", 0},
        {"data\\images\\enemy\\5-a.anim", 0},
        {"data\\images\\enemy\\5-a-2.anim", 0},
        {"data\\images\\common\\gus.anim", 0},
        {"data\\images\\heroine\\bath.anim", 0},
        {"data\\images\\fatality\\1-a.anim", 0},
        {"data\\images\\fatality\\2-b.anim", 0},
        {"data\\images\\fatality\\2-c.anim", 0},
        {"data\\images\\fatality\\2-d.anim", 0},
        {"data\\images\\fatality\\3-a.anim", 0},
        {"data\\images\\fatality\\4-a.anim", 0},
        {"data\\images\\fatality\\4-b.anim", 0},
        {"data\\images\\fatality\\4-c.anim", 0},
        {"data\\images\\fatality\\5-a.anim", 0},
        {"data\\images\\fatality\\5-b.anim", 0},
    };
    for (const auto& item : kAnimations) {
        assets::Animation animation(item.path);
        ExpectFramesLoaded(animation, item.path);
        if (item.frames != 0) {
            EXPECT_EQ(animation.frames().size(), item.frames) << item.path;
        }
    }
}

TEST_F(ArtFiles, PicturesAreNotBlank) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const char* folder : {"common", "heroine", "enemy", "fatality"}) {
        for (const auto& entry : fs::directory_iterator(fs::path("data/images") / folder)) {
            if (entry.path().extension() != ".png")
                continue;
            EXPECT_TRUE(HasVisiblePixels(entry.path().string())) << entry.path();
            ++checked;
        }
    }
    // 29 interface pictures, 18 portraits and the sheets of every animation at least.
    EXPECT_GT(checked, 100);
}

// Relative luminance of an sRGB colour (0 black to 1 white).
double Luminance(int r, int g, int b) {
    auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The paper of the talk window (its tiled centre cell) against the message
// ink (20, 20, 60) and the choice labels' ink (20, 20, 50): every pixel keeps a
// contrast of at least 4.5:1. The pale tutorial and prompt ink (120, 120, 150)
// cannot reach that on any paper (4.3:1 on pure white), so it is held to 3:1,
// and the sheet as a whole stays short of white (relative luminance at most
// 0.8) so as not to glare out of a night room.
TEST_F(ArtFiles, TalkWindowPaperKeepsInkReadableWithoutGlare) {
    const int window = kit::LoadWorkImage("data/images/common/talk-window.png");
    ASSERT_GE(window, 0);
    int w = 0, h = 0;
    kit::GetWorkImageSize(window, &w, &h);
    const int cw = w / 3, ch = h / 3;
    ASSERT_GT(cw, 0);
    const double message = Luminance(20, 20, 60), label = Luminance(20, 20, 50);
    const double tutorial = Luminance(120, 120, 150);
    double worst = 100.0, sum = 0.0, tutorialWorst = 100.0;
    for (int y = ch; y < 2 * ch; ++y) {
        for (int x = cw; x < 2 * cw; ++x) {
            int r, g, b, a;
            kit::ReadWorkImagePixel(window, x, y, &r, &g, &b, &a);
            ASSERT_EQ(a, 255) << "the paper must be opaque at " << x << ", " << y;
            const double paper = Luminance(r, g, b);
            worst = std::min({worst, Contrast(paper, message), Contrast(paper, label)});
            tutorialWorst = std::min(tutorialWorst, Contrast(paper, tutorial));
            sum += paper;
        }
    }
    kit::DeleteWorkImage(window);
    EXPECT_GE(worst, 4.5);
    EXPECT_GE(tutorialWorst, 3.0);
    EXPECT_LE(sum / (cw * ch), 0.8);
    RecordProperty("message_ink_contrast", std::to_string(worst));
    RecordProperty("tutorial_ink_contrast", std::to_string(tutorialWorst));
    std::printf("talk window: message ink %.2f:1 at worst, tutorial ink %.2f:1, paper %.3f\n",
                worst, tutorialWorst, sum / (cw * ch));
}

// Hidden in a closet (the second hiding files) she stands or crouches inside:
// in every frame her solid figure is taller than it is wide, never lying flat.
TEST_F(ArtFiles, ClosetHidingPoseIsUpright) {
    for (const char* path :
         {"data/images/heroine/hide-n2.png", "data/images/heroine/hide-u2.png"}) {
        const int sheet = kit::LoadWorkImage(path);
        ASSERT_GE(sheet, 0) << path;
        int w = 0, h = 0;
        kit::GetWorkImageSize(sheet, &w, &h);
        ASSERT_EQ(h, 50) << path;
        for (int cell = 0; cell < w / 46; ++cell) {
            int left = 46, right = -1, top = 50, bottom = -1;
            for (int y = 0; y < 50; ++y) {
                for (int x = 0; x < 46; ++x) {
                    int r, g, b, a;
                    kit::ReadWorkImagePixel(sheet, cell * 46 + x, y, &r, &g, &b, &a);
                    if (a < 255)
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            ASSERT_GE(right, left) << path << " frame " << cell;
            EXPECT_GT(bottom - top, 3 * (right - left) / 2) << path << " frame " << cell;
        }
        kit::DeleteWorkImage(sheet);
    }
}

// Pixels of exactly this colour, fully opaque, in a picture file.
int CountColour(const char* path, int r, int g, int b) {
    const int picture = kit::LoadWorkImage(path);
    if (picture < 0)
        return -1;
    int w = 0, h = 0;
    kit::GetWorkImageSize(picture, &w, &h);
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int pr, pg, pb, pa;
            kit::ReadWorkImagePixel(picture, x, y, &pr, &pg, &pb, &pa);
            count += pa == 255 && pr == r && pg == g && pb == b;
        }
    }
    kit::DeleteWorkImage(picture);
    return count;
}

// While the bed shows its lifted blanket the game draws no girl, so that
// blanket holds her sitting up (her hair and face show); the other two are
// the bed alone, before she wakes and after she got up.
TEST_F(ArtFiles, TheLiftedBlanketHoldsHerSittingUp) {
    constexpr int kHair[] = {38, 30, 44};
    constexpr int kSkin[] = {236, 206, 188};
    struct Case {
        const char* path;
        bool withHer;
    };
    for (const Case& c : {Case{"data/images/object/obj-blanket-1.png", false},
                          Case{"data/images/object/obj-blanket-2.png", false},
                          Case{"data/images/object/obj-blanket-2b.png", true}}) {
        const int hair = CountColour(c.path, kHair[0], kHair[1], kHair[2]);
        const int skin = CountColour(c.path, kSkin[0], kSkin[1], kSkin[2]);
        ASSERT_GE(hair, 0) << c.path;
        if (c.withHer) {
            EXPECT_GE(hair, 60) << c.path;
            EXPECT_GE(skin, 30) << c.path;
        } else {
            EXPECT_EQ(hair + skin, 0) << c.path;
        }
    }
}

// Pixels of exactly this colour, fully opaque, in each `cellW` wide cell of a
// one-row sprite sheet.
std::vector<int> CountColourPerCell(const char* path, int cellW, int r, int g, int b) {
    std::vector<int> counts;
    const int sheet = kit::LoadWorkImage(path);
    if (sheet < 0)
        return counts;
    int w = 0, h = 0;
    kit::GetWorkImageSize(sheet, &w, &h);
    counts.assign(static_cast<std::size_t>(w / cellW), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w / cellW * cellW; ++x) {
            int pr, pg, pb, pa;
            kit::ReadWorkImagePixel(sheet, x, y, &pr, &pg, &pb, &pa);
            counts[static_cast<std::size_t>(x / cellW)] +=
                pa == 255 && pr == r && pg == g && pb == b;
        }
    }
    kit::DeleteWorkImage(sheet);
    return counts;
}

// Found on the last night, the figure drawn in the room in her place is her,
// caught by the veiled one: every frame shows her hair, her face and hands,
// blood, and her clothes as she wears them then: the cardigan while the eye is
// uncovered, only her jumper once the cardigan hangs over the eye.
TEST_F(ArtFiles, TheLastNightsFoundFiguresShowHer) {
    struct Colour {
        const char* name;
        int r, g, b;
    };
    constexpr Colour kHair{"hair", 38, 30, 44};
    constexpr Colour kSkin{"skin", 236, 206, 188};
    constexpr Colour kBlood{"blood", 150, 18, 30};
    constexpr Colour kCardigan{"cardigan", 170, 142, 104};
    constexpr Colour kJumper{"jumper", 156, 112, 128};
    struct Case {
        const char* path;  // fatality figure kinds 11 and 12
        Colour colour;
        int least;  // in every frame; 0: none at all
    };
    const Case cases[] = {
        {"data/images/fatality/5-a.png", kHair, 80},
        {"data/images/fatality/5-a.png", kSkin, 30},
        {"data/images/fatality/5-a.png", kBlood, 10},
        {"data/images/fatality/5-a.png", kCardigan, 20},
        {"data/images/fatality/5-b.png", kHair, 80},
        {"data/images/fatality/5-b.png", kSkin, 30},
        {"data/images/fatality/5-b.png", kBlood, 10},
        {"data/images/fatality/5-b.png", kCardigan, 0},
        {"data/images/fatality/5-b.png", kJumper, 10},
    };
    for (const Case& c : cases) {
        const std::vector<int> counts =
            CountColourPerCell(c.path, 64, c.colour.r, c.colour.g, c.colour.b);
        ASSERT_EQ(counts.size(), 4u) << c.path;
        for (std::size_t frame = 0; frame < counts.size(); ++frame) {
            if (c.least == 0) {
                EXPECT_EQ(counts[frame], 0) << c.path << " frame " << frame << " " << c.colour.name;
            } else {
                EXPECT_GE(counts[frame], c.least)
                    << c.path << " frame " << frame << " " << c.colour.name;
            }
        }
    }
}

// The blood thrown over her picture when she dies is drawn at the picture's
// place and size; none of it may fall beside her into the empty corners or run
// down below her picture onto the talk window. That holds for her blinded
// picture, shown in that place when the eye's gaze has made her collapse.
TEST_F(ArtFiles, BloodStaysOnHerPicture) {
    const int blood = kit::LoadWorkImage("data/images/common/blood.png");
    ASSERT_GE(blood, 0);
    int bw = 0, bh = 0;
    kit::GetWorkImageSize(blood, &bw, &bh);
    ASSERT_EQ(bw % 300, 0);
    ASSERT_EQ(bh % 300, 0);
    for (const char* name : {"heroine/pic-n06", "heroine/pic-n05", "heroine/pic-u02",
                             "heroine/pic-u03", "fatality/5-c-3"}) {
        const std::string path = std::string("data/images/") + name + ".png";
        const int face = kit::LoadWorkImage(path.c_str());
        ASSERT_GE(face, 0) << path;
        int fw = 0, fh = 0;
        kit::GetWorkImageSize(face, &fw, &fh);
        ASSERT_EQ(fw, 300);
        ASSERT_EQ(fh, 300);
        int stray = 0, on = 0;
        for (int y = 0; y < bh; ++y) {
            for (int x = 0; x < bw; ++x) {
                int r, g, b, a, fa;
                kit::ReadWorkImagePixel(blood, x, y, &r, &g, &b, &a);
                if (a == 0)
                    continue;
                kit::ReadWorkImagePixel(face, x % 300, y % 300, &r, &g, &b, &fa);
                (fa == 255 ? on : stray) += 1;
            }
        }
        EXPECT_EQ(stray, 0) << name;
        EXPECT_GT(on, 0) << name;
        kit::DeleteWorkImage(face);
    }
    kit::DeleteWorkImage(blood);
}

}  // namespace
