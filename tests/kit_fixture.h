#pragma once
// Starts a headless kit for each test and ends it afterwards.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app_temp_dir.h"
#include "kit/kit.h"

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::EnableHeadless();
        ASSERT_EQ(kit::Init(), 0);
    }
    void TearDown() override { kit::End(); }

    // A picture w x h of one colour (0xAARRGGBB) made through a work image.
    static int SolidGraphic(int w, int h, std::uint32_t argb) {
        const int work = kit::MakeWorkImage(w, h);
        kit::FillWorkImage(work, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24);
        const int g = kit::MakeGraphicFromWorkImage(work);
        kit::DeleteWorkImage(work);
        return g;
    }

    static std::string WriteTempFile(const std::string& name, const std::string& bytes) {
        const std::string path = ::testing::TempDir() + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
};

// The same, with the built game folder as the working folder, so the game's
// own files are read as the game reads them.
class KitInGameDirTest : public KitTest {
  private:
    testdir::InGameDir inGame_;
};
