// mirelune-autoplay: plays the game headless from a script of steps and checks
// what the script expects. See docs/autoplay.md.
//
//   mirelune-autoplay [--dir FOLDER] [--shots FOLDER] [--mix FILE]
//                     [--sounds FOLDER] [--film FOLDER EVERY] [--real-time]
//                     SCRIPT...
//
// FOLDER is the working folder the game runs in (it must hold data/); the
// default is the current folder. --mix renders the sound the game played, on
// its own clock, to a WAV file; --sounds writes the list of sound calls with
// their times (calls.tsv) and each sound's own track of that mix into FOLDER;
// --film saves every EVERY-th frame into FOLDER with an index of what each
// showed (film.txt); --real-time plays in a real window at the game's own
// pace and ends with the times between its frames (how smoothly it ran). The
// scripts run one after the other in the same game; "-" reads steps from
// standard input.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/registries.h"
#include "assets/save_lock.h"
#include "autoplay/driver.h"
#include "autoplay/mix_render.h"
#include "autoplay/script.h"
#include "autoplay/stop_signal.h"
#include "kit/file_write.h"
#include "kit/player_folder.h"
#include "kit/program_entry.h"
#include "kit/sound.h"
#include "kit/sound_log.h"
#include "kit/system.h"
#include "kit/testing.h"
#include "kit/text_file.h"

namespace {

int Usage() {
    std::cerr << "usage: mirelune-autoplay [--dir FOLDER] [--shots FOLDER] [--mix FILE] "
                 "[--sounds FOLDER] [--film FOLDER EVERY] [--real-time] SCRIPT...\n";
    return 2;
}

const char* CallName(kit::SoundCall::What what) {
    switch (what) {
        case kit::SoundCall::What::Play:
            return "play";
        case kit::SoundCall::What::PlayLoop:
            return "loop";
        case kit::SoundCall::What::Halt:
            return "halt";
        case kit::SoundCall::What::Volume:
            return "volume";
    }
    return "?";
}

// The sound table's index of a kit handle, or -1.
int SoundIndexOf(int handle) {
    for (std::size_t i = 0; i < assets::sounds.size(); ++i) {
        if (handle >= 0 && assets::sounds[i].handle == handle)
            return static_cast<int>(i);
    }
    return -1;
}

// FOLDER/calls.tsv: one line per call (its time on the game's clock in ms,
// what it was, the sound's index and file, the mixer channel and the mixer
// volume 0..128); and FOLDER/<sound>.wav for every sound that played: its
// plays alone, on the same clock and as long as the whole mix. False, with
// the reason in `why`, when a file cannot be written.
bool WriteSounds(const std::string& folder, const std::vector<kit::SoundCall>& calls, int endMs,
                 std::string* why) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ostringstream list;
    list << "ms\tcall\tsound\tfile\tchannel\tvolume\n";
    std::vector<int> played;
    for (const kit::SoundCall& call : calls) {
        const int index = SoundIndexOf(call.handle);
        list << call.ms << '\t' << CallName(call.what) << '\t' << index << '\t'
             << (index >= 0 ? assets::SoundFile(index) : "-") << '\t' << call.channel << '\t'
             << call.volume << '\n';
        if (index >= 0 && std::find(played.begin(), played.end(), index) == played.end())
            played.push_back(index);
    }
    if (!kit::WriteWholeFile((std::filesystem::path(folder) / "calls.tsv").string(), list.str(),
                             why))
        return false;
    for (int index : played) {
        const autoplay::RenderedMix track =
            autoplay::RenderMix(autoplay::CallsOfSound(calls, assets::sounds[index].handle), endMs);
        const std::filesystem::path name =
            std::filesystem::path(assets::SoundFile(index)).replace_extension(".wav");
        if (!track.samples.empty() &&
            !autoplay::WriteWav((std::filesystem::path(folder) / name).string(), track, why))
            return false;
    }
    return true;
}

// The times between frames shown at the game's own pace, in ms: what a
// player sees as smooth (every one near the 33 ms of a frame) or halting.
std::string FrameTimesSummary(std::vector<double> periods) {
    if (periods.empty())
        return "no frames timed";
    std::sort(periods.begin(), periods.end());
    const auto at = [&](double share) {
        return periods[std::min(
            periods.size() - 1,
            static_cast<std::size_t>(share * static_cast<double>(periods.size())))];
    };
    // A frame late by more than a few ms is one the player can notice.
    const auto late =
        std::count_if(periods.begin(), periods.end(), [](double p) { return p > 36.0; });
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << periods.size() << " frames: median " << at(0.5) << " ms, p95 " << at(0.95) << " ms, p99 "
        << at(0.99) << " ms, longest " << periods.back() << " ms, " << late << " over 36 ms";
    return out.str();
}

// Fails the run: the message on standard error, exit code 1.
int Fail(const std::string& message) {
    std::cerr << "mirelune-autoplay: " << message << "\n";
    return 1;
}

// Reads every named script before the game starts, so a bad one is told at
// once. Only a regular file up to the longest script allowed is read: a
// folder, a pipe or a device in its place is refused without waiting.
bool ReadScripts(const std::vector<std::string>& paths, std::vector<std::string>* texts,
                 std::string* why) {
    for (const std::string& path : paths) {
        std::string text;
        if (path != "-" && !kit::ReadRegularFile(path, autoplay::kMaxScriptBytes, &text, why)) {
            *why = "cannot read the script " + path + ": " + *why;
            return false;
        }
        texts->push_back(std::move(text));
    }
    return true;
}

// The signal's exit code as a shell reports a program it ended: 128 + its number.
int StoppedExitCode() {
    return 128 + autoplay::StopSignal();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    std::string shots;
    std::string mixPath;
    std::string soundsFolder;
    std::string filmFolder;
    int filmEvery = 0;
    bool realTime = false;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--dir" || arg == "--shots") && i + 1 < argc) {
            (arg == "--dir" ? dir : shots) = argv[++i];
        } else if (arg == "--film" && i + 2 < argc) {
            filmFolder = std::filesystem::absolute(argv[++i]).string();
            filmEvery = std::atoi(argv[++i]);
            if (filmEvery <= 0)
                return Usage();
        } else if (arg == "--mix" && i + 1 < argc) {
            mixPath = std::filesystem::absolute(argv[++i]).string();
        } else if (arg == "--sounds" && i + 1 < argc) {
            soundsFolder = std::filesystem::absolute(argv[++i]).string();
        } else if (arg == "--real-time") {
            realTime = true;
        } else if (arg == "-" || arg.rfind("--", 0) != 0) {
            scripts.push_back(arg == "-" ? arg : std::filesystem::absolute(arg).string());
        } else {
            return Usage();
        }
    }
    if (scripts.empty())
        return Usage();
    if (!shots.empty())
        shots = std::filesystem::absolute(shots).string();
    // First of all, so that SDL leaves these handlers in place.
    autoplay::CatchStopSignals();
    std::vector<std::string> scriptTexts;
    if (std::string why; !ReadScripts(scripts, &scriptTexts, &why))
        return Fail(why);
    if (!dir.empty()) {
        std::error_code error;
        std::filesystem::current_path(dir, error);
        if (error)
            return Fail("cannot enter " + dir + ": " + error.message());
    } else if (std::string why; !kit::PreparePlayerFolder(false, &why)) {
        // Without --dir the progress is kept where the game keeps it (on
        // Windows in the player's application data folder).
        return Fail(why);
    }
    std::error_code error;
    if (!std::filesystem::is_directory("data", error))
        return Fail((dir.empty() ? std::string("the current folder") : dir) +
                    " has no data/ folder: the game's data must be there (--dir names the "
                    "folder that holds it)");
    // The game saves in this folder: no other game may use it meanwhile.
    if (std::string why; !assets::LockSaveFolder(&why))
        return Fail(why);

    std::vector<kit::SoundCall> soundCalls;
    if (!mixPath.empty() || !soundsFolder.empty())
        kit::RecordSoundCalls(&soundCalls);
    // However main returns, the kit stops writing to the log before it goes.
    struct StopRecording {
        ~StopRecording() { kit::RecordSoundCalls(nullptr); }
    } stopRecording;
    kit::testing::UseRealClockAndWindow(realTime);
    autoplay::Driver driver;
    // A stop asked for while the game starts (which can break its start) ends
    // the run as a stop, not as a failure.
    if (!driver.start() || autoplay::StopSignal() != 0) {
        if (autoplay::StopSignal() != 0) {
            std::cerr << "stopped by " << (autoplay::StopSignal() == SIGINT ? "SIGINT" : "SIGTERM")
                      << " while the game started\n";
            return StoppedExitCode();
        }
        return Fail("the game could not start");
    }
    if (!filmFolder.empty()) {
        std::filesystem::create_directories(filmFolder, error);
        driver.film(filmFolder, filmEvery);
    }
    std::vector<double> framePeriods;
    if (realTime) {
        driver.watchFrames(
            [&framePeriods, last = std::chrono::steady_clock::time_point{}]() mutable {
                const auto now = std::chrono::steady_clock::now();
                if (last != std::chrono::steady_clock::time_point{})
                    framePeriods.push_back(
                        std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
            });
    }
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::istringstream file(scriptTexts[i]);
        std::istream& in = scripts[i] == "-" ? std::cin : file;
        const autoplay::ScriptResult result = autoplay::RunScript(driver, in, std::cout, shots);
        if (!result.ok) {
            std::cerr << scripts[i] << ":" << result.line << ": " << result.message << "\n"
                      << driver.describe();
            return autoplay::StopSignal() != 0 ? StoppedExitCode() : 1;
        }
    }
    std::string why;
    if (!mixPath.empty()) {
        const autoplay::RenderedMix mix = autoplay::RenderMix(soundCalls, kit::NowMs());
        if (!autoplay::WriteWav(mixPath, mix, &why))
            return Fail("the mix: " + why);
        std::cout << "mix: " << mix.samples.size() / std::max(mix.channels, 1) << " frames at "
                  << mix.rate << " Hz, " << mix.clipped << " samples clipped\n";
    }
    if (!soundsFolder.empty() && !WriteSounds(soundsFolder, soundCalls, kit::NowMs(), &why))
        return Fail("the sounds: " + why);
    if (realTime)
        std::cout << "frame times: " << FrameTimesSummary(framePeriods) << "\n";
    std::cout << "ok after " << driver.frame() << " frames\n";
    return 0;
}
