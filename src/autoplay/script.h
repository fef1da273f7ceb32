#pragma once
// Autoplay scripts: one step a line (see docs/autoplay.md), run against a
// Driver. A failed step or expectation stops the script.

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "autoplay/driver.h"

namespace autoplay {

struct ScriptResult {
    bool ok = true;
    int line = 0;         // the line that failed, 1-based; 0 when all went well
    std::string message;  // why it failed
};

// The longest script and script line read: the longest script written so
// far has 1.6 KB and lines of under 100 bytes; anything far past that is not
// a script.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
inline constexpr std::size_t kMaxLineBytes = 4096;

// Runs the steps read from `in`; `print` steps and notes go to `out`.
// Relative screenshot paths are taken from `screenshotDir` when it is not
// empty. The run fails at a line past kMaxLineBytes, at kMaxScriptBytes, at a
// failure of the driver's own (Driver::failure) and when a stop signal came.
ScriptResult RunScript(Driver& driver, std::istream& in, std::ostream& out,
                       const std::string& screenshotDir = "");

// Runs one step line (no comment, not empty); returns the failure or "".
std::string RunStep(Driver& driver, const std::string& line, std::ostream& out,
                    const std::string& screenshotDir = "");

}  // namespace autoplay
