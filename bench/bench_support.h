#pragma once
// Shared set-up of the benchmarks: the game runs in a private copy of the built
// game data, so nothing it writes (save.dat, screenshots) lands in the build,
// and plays the repository's autoplay scripts.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {

namespace fs = std::filesystem;

// A temporary folder /tmp/NAME-XXXXXX holding a copy of the game data, entered
// as the working folder for as long as the object lives; then the previous
// working folder is entered again and the copy removed.
class DataCopy {
  public:
    explicit DataCopy(const std::string& name) {
        std::string pattern = "/tmp/" + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        std::error_code error;
        previous_ = fs::current_path(error);
        const fs::path data = fs::path(MIRELUNE_GAME_DIR) / "data";
        fs::copy(data, folder_ / "data", fs::copy_options::recursive, error);
        if (error) {
            std::fprintf(stderr, "bench: cannot copy %s: %s\n", data.c_str(),
                         error.message().c_str());
            return;
        }
        fs::current_path(folder_, error);
        ok_ = !error;
    }
    ~DataCopy() {
        if (folder_.empty())
            return;
        std::error_code error;
        fs::current_path(previous_.empty() ? fs::temp_directory_path() : previous_, error);
        fs::remove_all(folder_, error);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    bool ok() const { return ok_; }
    const fs::path& folder() const { return folder_; }

  private:
    fs::path folder_;
    fs::path previous_;
    bool ok_ = false;
};

// The text of tools/autoplay/scripts/NAME; empty when it cannot be read.
inline std::string ScriptText(const std::string& name) {
    std::ifstream in(fs::path(MIRELUNE_SOURCE_DIR) / "tools" / "autoplay" / "scripts" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace bench
