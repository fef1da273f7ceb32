// `click object` on a running game: an object that is not there, or whose box
// a damaged map made enormous, fails with a message instead of searching on.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "autoplay/script.h"
#include "play_support.h"
#include "scene/object.h"
#include "stage/stage.h"

namespace {

class ClickObjectTest : public play_test::PlayFixture {};

TEST_F(ClickObjectTest, GivesUpWithAMessageWhereNoPointCanBeFound) {
    ASSERT_NO_FATAL_FAILURE(startGame("click-object", play_test::kOneNightWon));
    ASSERT_NO_FATAL_FAILURE(openDay(2));
    // A thing of the room as a damaged map could give it: as large as a map
    // value may be, and lifted so far that its picture shows nowhere near.
    const auto& [key, thing] = *driver.stage()->objects.begin();
    thing->size = {1000000, 1000000, 1000000};
    thing->pos.y = 1000000;
    const std::string damaged = std::to_string(key);
    const struct {
        std::string line;
        std::string failure;
    } cases[] = {
        {"click object 99999", "object 99999 is not there to click"},
        {"click object " + damaged,
         "object " + damaged +
             " shows no point to click within 800 pixels of its middle; the search gave up there"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        std::ostringstream out;
        EXPECT_EQ(autoplay::RunStep(driver, c.line, out), c.failure);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.line;
    }
}

}  // namespace
