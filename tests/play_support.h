#pragma once
// The real application, headless, in a fresh working folder with its own copy
// of the game data, driven by the autoplay driver and the repository's scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "autoplay/driver.h"
#include "autoplay/script.h"
#include "story_support.h"

namespace play_test {

namespace fs = std::filesystem;

inline const fs::path kScripts = fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts";
inline const fs::path kReview = fs::path(MIRELUNE_GAME_DIR).parent_path() / "review";

// Writes bytes given as hexadecimal text (the form `expect file` uses).
inline void WriteHex(const fs::path& path, const std::string& hex) {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.put(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
}

class PlayFixture : public ::testing::Test {
  protected:
    // `save` holds the save file's bytes in hexadecimal; empty: no save file.
    void startGame(const std::string& name, const std::string& save = "") {
        folder_ = story_test::MakeTempFolder(name);
        fs::copy(fs::path(MIRELUNE_GAME_DIR) / "data", folder_ / "data",
                 fs::copy_options::recursive);
        if (!save.empty())
            WriteHex(folder_ / "save.dat", save);
        previous_ = fs::current_path();
        fs::current_path(folder_);
        ASSERT_TRUE(driver.start());
    }
    void TearDown() override {
        if (folder_.empty())
            return;
        driver.stop();
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    void play(const std::string& name) {
        std::ifstream in(kScripts / name);
        ASSERT_TRUE(in) << name;
        std::ostringstream out;
        const autoplay::ScriptResult result =
            autoplay::RunScript(driver, in, out, kReview.string());
        ASSERT_TRUE(result.ok) << name << ":" << result.line << ": " << result.message << "\n"
                               << driver.describe();
    }
    void step(const std::string& line) {
        std::ostringstream out;
        const std::string failure = autoplay::RunStep(driver, line, out, kReview.string());
        ASSERT_EQ(failure, "") << line << "\n" << driver.describe();
    }

    autoplay::Driver driver;
    fs::path folder_;
    fs::path previous_;
};

}  // namespace play_test
