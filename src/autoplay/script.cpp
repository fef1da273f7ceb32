/*
 * Reads an autoplay script line by line, drops everything after a '#', splits the rest into
 * whitespace-separated words and hands them to a short-lived Step, which dispatches on the first
 * word to drive the Driver or check its state. Every step answers with an empty string on success
 * or the failure text. The first failing step, the driver's own failure or a stop signal ends the
 * run with the line number. The limits on line and script length are checked while reading, before
 * that line's step runs.
 */
#include "autoplay/script.h"

#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "app/settings.h"
#include "assets/save_data.h"
#include "autoplay/stop_signal.h"
#include "kit/input.h"
#include "kit/player_folder.h"
#include "kit/utf8_path.h"
#include "scene/heroine.h"
#include "stage/stage.h"

namespace autoplay {

namespace {

// Frames an until step waits when its line gives no limit, as in 'until explore' with no number.
constexpr int kDefaultLimit = 3000;

// Reads the next line, without its end, into `line`: at most one byte past
// kMaxLineBytes, so a line without an end cannot fill the memory. False at
// the end of the input.
bool ReadLine(std::istream& in, std::string* line) {
    line->clear();
    char c = 0;
    // The loop stops once the line holds kMaxLineBytes + 1 bytes, so the rest of an overlong line
    // is never read; RunScript sees that size and fails the line. A '\r' before the '\n' stays in
    // the line, but Split treats it as whitespace.
    while (line->size() <= kMaxLineBytes && in.get(c)) {
        if (c == '\n')
            return true;
        line->push_back(c);
    }
    // An empty line ending in '\n' already returned true above; here, at the end of input, a last
    // line without '\n' still counts, and only reading nothing means the end.
    return !line->empty();
}

std::string StopMessage() {
    // Called only once a signal was noted; any signal other than SIGINT is reported as SIGTERM.
    return std::string("stopped by ") + (StopSignal() == SIGINT ? "SIGINT" : "SIGTERM");
}

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    // Runs of spaces and tabs separate words, so 'frames   10' gives two words and a blank line
    // gives none.
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

bool ToInt(const std::string& text, int* value) {
    try {
        // Base 0 lets stoi read 0x1F as 31 and treat a leading 0 as octal, so 010 is 8. The whole
        // text must be used, so 12abc fails, and empty or out-of-range text throws and fails too.
        std::size_t used = 0;
        *value = std::stoi(text, &used, 0);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    // Two lowercase digits plus the terminating zero; bytes 0x01 0xAB become 01ab, and no bytes
    // give an empty string.
    char pair[3];
    for (unsigned char byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string Lower(std::string text) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which it does not accept.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int KeyCode(const std::string& name) {
    const std::string key = Lower(name);
    // Names match in any case. Any other word must be a number from 0 to 255 in a form ToInt
    // reads, such as 27 or 0x1b, and -1 marks an unknown key.
    if (key == "escape" || key == "esc")
        return kit::kKeyEscape;
    if (key == "f1")
        return kit::kKeyF1;
    int code = -1;
    if (ToInt(name, &code) && code >= 0 && code < 256)
        return code;
    return -1;
}

// One parsed script line. It holds references to the caller's words, driver, output and screenshot
// folder, so it must not outlive the RunStep call that builds it; error_ carries the reason a
// number or word could not be read.
class Step {
  public:
    Step(Driver& driver, const std::vector<std::string>& words, std::ostream& out,
         const std::string& shots)
        : d_(driver), w_(words), out_(out), shots_(shots) {}

    std::string run();

  private:
    // Word i as a number; sets the failure when it is missing or not a number.
    bool number(std::size_t i, int* value, int fallback = INT32_MIN) {
        // INT32_MIN means no fallback was given, so a missing word falls back only when the caller
        // supplied one. A word that is present but not a number fails even with a fallback.
        if (i >= w_.size()) {
            if (fallback != INT32_MIN) {
                *value = fallback;
                return true;
            }
            error_ = "missing number";
            return false;
        }
        if (!ToInt(w_[i], value)) {
            error_ = "not a number: " + w_[i];
            return false;
        }
        return true;
    }
    bool word(std::size_t i, std::string* value) {
        if (i >= w_.size()) {
            error_ = "missing word";
            return false;
        }
        *value = w_[i];
        return true;
    }

    std::string until();
    std::string expect();

    Driver& d_;
    const std::vector<std::string>& w_;
    std::ostream& out_;
    const std::string& shots_;
    std::string error_;
};

std::string Step::run() {
    // w_ is never empty here, since RunStep returns before building a Step for a blank line.
    const std::string& verb = w_[0];
    int a = 0, b = 0;
    std::string text;
    if (verb == "frames") {
        if (!number(1, &a))
            return error_;
        d_.runFrames(a);
        // Checked after the frames ran, so a program that quits midway fails this step.
        return d_.running() ? "" : "the program ended";
    }
    if (verb == "until")
        return until();
    if (verb == "expect")
        return expect();
    if (verb == "click") {
        // The object and floor forms need all their words; 'click object' alone falls through to
        // the plain form and fails with 'not a number: object'.
        if (w_.size() >= 3 && w_[1] == "object") {
            if (!number(2, &a))
                return error_;
            return d_.clickObject(a, &text) ? "" : text;
        }
        if (w_.size() >= 4 && w_[1] == "floor") {
            if (!number(2, &a) || !number(3, &b))
                return error_;
            return d_.clickFloor(a, b) ? "" : "no room to click in";
        }
        if (!number(1, &a) || !number(2, &b))
            return error_;
        d_.click(a, b);
        return "";
    }
    if (verb == "choose") {
        if (!number(1, &a))
            return error_;
        // The option is echoed as written, so 'choose 0x2' reports 0x2.
        return d_.choose(a) ? "" : "no question open with option " + w_[1];
    }
    if (verb == "key") {
        if (!word(1, &text))
            return error_;
        const int code = KeyCode(text);
        if (code < 0)
            return "unknown key " + text;
        d_.pressKey(code);
        return "";
    }
    if (verb == "language") {
        // A missing word and an unknown language give the same usage text.
        if (!word(1, &text) || !app::IsGameLanguage(text))
            return "expected: language ja|en";
        // The global settings change first and are then applied; captions below only set their
        // field.
        app::settings.language = text;
        app::ApplySettings(app::settings);
        return "";
    }
    if (verb == "captions") {
        if (!word(1, &text) || (text != "on" && text != "off"))
            return "expected: captions on|off";
        app::settings.captions = text == "on";
        return "";
    }
    if (verb == "hold") {
        if (w_.size() < 3 || w_[1] != "right")
            return "expected: hold right FRAMES";
        if (!number(2, &a))
            return error_;
        d_.holdRight(a);
        return "";
    }
    if (verb == "screenshot") {
        if (!word(1, &text))
            return error_;
        std::filesystem::path path(text);
        // A relative name goes under the screenshot folder when one was given and otherwise stays
        // relative as written.
        if (path.is_relative() && !shots_.empty())
            path = std::filesystem::path(shots_) / path;
        std::error_code ignored;
        // Errors from creating the folders are ignored; only the screenshot call's own failure
        // text is returned.
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), ignored);
        // `text` is reused here to receive the driver's failure reason.
        return d_.screenshot(path.string(), &text) ? "" : "could not write the screenshot: " + text;
    }
    if (verb == "print") {
        out_ << d_.describe();
        return "";
    }
    if (verb == "watch") {
        // 'watch placements' must stand alone; anything else must read 'watch monster KEY'.
        if (w_.size() == 2 && w_[1] == "placements") {
            d_.watchPlacements();
            return "";
        }
        if (w_.size() < 3 || w_[1] != "monster")
            return "expected: watch monster KEY or watch placements";
        if (!number(2, &a))
            return error_;
        d_.watchMonster(a);
        return "";
    }
    return "unknown step " + verb;
}

std::string Step::until() {
    std::string what;
    if (!word(1, &what))
        return error_;
    int limit = 0;
    std::string name;
    bool reached = false;
    if (what == "explore") {
        // Every condition takes an optional frame limit as its last word, 3000 when left out; a
        // word that is present but not a number still fails.
        if (!number(2, &limit, kDefaultLimit))
            return error_;
        // Each predicate captures the driver and `name` by reference and is evaluated by runUntil
        // while the frames run.
        reached = d_.runUntil([&] { return d_.exploreMode(); }, limit, true);
    } else if (what == "idle") {
        if (!number(2, &limit, kDefaultLimit))
            return error_;
        reached =
            d_.runUntil([&] { return d_.exploreMode() && !d_.heroineWalking(); }, limit, true);
    } else if (what == "event") {
        if (!word(2, &name) || !number(3, &limit, kDefaultLimit))
            return error_;
        reached = d_.runUntil([&] { return d_.eventActive(name); }, limit, true);
    } else if (what == "message") {
        if (!word(2, &name) || !number(3, &limit, kDefaultLimit))
            return error_;
        // Named as written, so one script plays in every language.
        reached = d_.runUntil(
            [&] {
                // A substring is enough: 'until message door' stops at any shown text or source
                // text that contains door.
                return d_.messageText().find(name) != std::string::npos ||
                       d_.messageSource().find(name) != std::string::npos;
            },
            limit, true);
    } else if (what == "choice") {
        if (!number(2, &limit, kDefaultLimit))
            return error_;
        reached = d_.runUntil([&] { return d_.openChoice() != nullptr; }, limit, true);
    } else if (what == "stage" || what == "screen") {
        if (!word(2, &name) || !number(3, &limit, kDefaultLimit))
            return error_;
        const bool stage = what == "stage";
        // Stage and screen share one predicate, and `stage` picks which name is compared.
        reached = d_.runUntil([&] { return (stage ? d_.stageName() : d_.screenName()) == name; },
                              limit, true);
    } else {
        return "unknown condition " + what;
    }
    if (reached)
        return "";
    // Example: with no limit given, the text reads 'not reached within 3000 frames', followed by
    // each hint that applies.
    std::string why = "not reached within " + std::to_string(limit) + " frames";
    if (d_.openChoice() != nullptr)
        why += " (a question is waiting for a choice)";
    if (!d_.running())
        why += " (the program ended)";
    return why;
}

std::string Step::expect() {
    std::string what, name;
    if (!word(1, &what))
        return error_;
    int a = 0, b = 0, c = 0, e = 0;
    if (what == "stage" || what == "screen") {
        if (!word(2, &name))
            return error_;
        const std::string actual = what == "stage" ? d_.stageName() : d_.screenName();
        // An empty actual name is shown as (none), so the report never ends in a bare 'is'.
        return actual == name ? "" : what + " is " + (actual.empty() ? "(none)" : actual);
    }
    if (what == "mode") {
        if (!word(2, &name))
            return error_;
        const std::string actual = d_.exploreMode() ? "explore" : "event";
        return actual == name ? "" : "mode is " + actual;
    }
    if (what == "flag") {
        if (!number(2, &a) || !number(3, &b))
            return error_;
        // A key missing from gameFlags is reported separately from a key that holds another value;
        // w_[2] is echoed as written.
        auto found = assets::gameFlags.find(a);
        if (found == assets::gameFlags.end())
            return "flag " + w_[2] + " is not set";
        return found->second == b ? "" : "flag " + w_[2] + " is " + std::to_string(found->second);
    }
    if (what == "stageflag") {
        if (!number(2, &a) || !number(3, &b))
            return error_;
        const stage::Stage* room = d_.stage();
        if (room == nullptr)
            return "no stage";
        // The index is checked against this stage's flag count before it is read.
        if (a < 0 || a >= static_cast<int>(room->stageFlags.size()))
            return "no stage flag " + w_[2];
        const int value = room->stageFlags[a];
        return value == b ? "" : "stage flag " + w_[2] + " is " + std::to_string(value);
    }
    if (what == "noflag") {
        if (!number(2, &a))
            return error_;
        // Passes only when the key is absent; a flag stored with value 0 still counts as present.
        return assets::gameFlags.count(a) == 0 ? "" : "flag " + w_[2] + " is present";
    }
    if (what == "file") {
        if (!word(2, &name) || w_.size() < 4)
            return "expected: expect file PATH HEX";
        // A relative name is in the player's folder, where the game keeps its
        // progress.
        std::filesystem::path path = kit::PathFromUtf8(name);
        if (path.is_relative())
            path = kit::PathFromUtf8(kit::PlayerFile(name));
        // Only a plain file is read: a folder would open on some systems and
        // then fail (or throw) on the first read.
        std::error_code error;
        // The error_code overloads keep a failing check from throwing, and a path that exists but
        // is not a regular file gets its own message.
        if (!std::filesystem::is_regular_file(path, error)) {
            if (std::filesystem::exists(path, error))
                return name + " is not a file";
            return "no file " + name;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return "cannot open " + name;
        std::string bytes;
        char chunk[4096];
        // The last read hits the end of the file and fails while still delivering a partial chunk,
        // so the gcount() test keeps those final bytes.
        while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
            bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
        // bad() separates a real read error from the end-of-file failure that ends every such
        // loop.
        if (file.bad())
            return "cannot read " + name;
        const std::string hex = Hex(bytes);
        // The expected hex is lowercased, so AB01 and ab01 both match the lowercase dump.
        return hex == Lower(w_[3]) ? "" : name + " holds " + hex;
    }
    if (what == "heroine") {
        const stage::Stage* room = d_.stage();
        const scene::Heroine* her = room ? room->heroine() : nullptr;
        // The heroine is checked before the numbers, so 'no heroine' wins over a missing
        // coordinate.
        if (her == nullptr)
            return "no heroine";
        if (!number(2, &a) || !number(3, &b) || !number(4, &c))
            return error_;
        std::ostringstream actual;
        actual << "heroine at (" << her->pos.x << ", " << her->pos.y << ", " << her->pos.z
               << ") facing " << her->direction << " in state " << her->state;
        // Position is always checked, direction only when a sixth word is given and state only
        // with a seventh; every mismatch returns the whole actual state.
        if (her->pos.x != a || her->pos.y != b || her->pos.z != c)
            return actual.str();
        if (w_.size() > 5) {
            if (!number(5, &e))
                return error_;
            if (her->direction != e)
                return actual.str();
        }
        if (w_.size() > 6) {
            if (!number(6, &e))
                return error_;
            if (her->state != e)
                return actual.str();
        }
        return "";
    }
    if (what == "monster") {
        // The first recorded watch failure wins over the target count.
        if (!d_.watchFailures().empty())
            return d_.watchFailures().front();
        if (w_.size() > 2) {
            if (!number(2, &a))
                return error_;
            // The count is a minimum, so reaching more targets than asked still passes.
            if (d_.watchedTargetsReached() < a) {
                return "the monster reached only " + std::to_string(d_.watchedTargetsReached()) +
                       " targets";
            }
        }
        return "";
    }
    if (what == "placements") {
        const auto& faults = d_.placementFaults();
        std::string all;
        for (const std::string& fault : faults)
            all += (all.empty() ? "" : "; ") + fault;
        return all;
    }
    if (what == "inview") {
        if (!number(2, &a))
            return error_;
        const std::optional<Driver::ScreenRect> shown = d_.shownArea(a);
        if (!shown)
            return "object " + w_[2] + " shows nothing";
        const Driver::ScreenRect view = d_.roomView();
        // Edges may touch: the shown area passes when it lies wholly inside the view, bounds
        // included.
        if (shown->left >= view.left && shown->top >= view.top && shown->right <= view.right &&
            shown->bottom <= view.bottom) {
            return "";
        }
        std::ostringstream where;
        where << "object " << a << " shows at (" << shown->left << ", " << shown->top << ")-("
              << shown->right << ", " << shown->bottom << "), beyond the room's view (" << view.left
              << ", " << view.top << ")-(" << view.right << ", " << view.bottom << ")";
        return where.str();
    }
    if (what == "running")
        return d_.running() ? "" : "the program has ended";
    if (what == "ended")
        return d_.running() ? "the program is still running" : "";
    return "unknown expectation " + what;
}

}  // namespace

std::string RunStep(Driver& driver, const std::string& line, std::ostream& out,
                    const std::string& screenshotDir) {
    const std::vector<std::string> words = Split(line);
    // A blank or comment-only line is a step that succeeds.
    if (words.empty())
        return "";
    // A step that throws (a file system surprise, say) fails like any other.
    try {
        // The Step is a temporary, so its references to the words, driver and output live exactly
        // as long as this call.
        return Step(driver, words, out, screenshotDir).run();
    } catch (const std::exception& error) {
        return std::string("step failed: ") + error.what();
    }
}

ScriptResult RunScript(Driver& driver, std::istream& in, std::ostream& out,
                       const std::string& screenshotDir) {
    ScriptResult result;
    // Records the failing 1-based line and message, then returns a copy of the result, which the
    // caller returns at once.
    const auto fail = [&](int line, const std::string& message) {
        result.ok = false;
        result.line = line;
        result.message = message;
        return result;
    };
    std::string line;
    int number = 0;
    // Each line counts one extra byte for its newline, even a last line that had none.
    std::size_t total = 0;
    while (ReadLine(in, &line)) {
        ++number;
        total += line.size() + 1;
        // ReadLine stops at kMaxLineBytes + 1 bytes, so an overlong line is caught here before it
        // runs.
        if (line.size() > kMaxLineBytes)
            return fail(number, "a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (total > kMaxScriptBytes)
            return fail(number,
                        "a script longer than " + std::to_string(kMaxScriptBytes) + " bytes");
        // Everything from the first '#' is dropped, including a '#' inside a word such as a file
        // name.
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::string failure = RunStep(driver, line, out, screenshotDir);
        // A stop cuts the step short: that, not how the step then ended, is why.
        if (StopSignal() != 0)
            failure = StopMessage();
        else if (failure.empty())
            failure = driver.failure();
        // The driver's own failure is consulted only when the step itself passed, so a step's
        // message takes precedence.
        if (!failure.empty())
            return fail(number, failure);
    }
    // A signal noted after the last step or while reading still fails the run, at the last line
    // read, or at 0 for an empty script.
    if (StopSignal() != 0)
        return fail(number, StopMessage());
    // ok stays true and line stays 0 when every line passed.
    return result;
}

}  // namespace autoplay
