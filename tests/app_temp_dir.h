#pragma once
// A fresh temporary folder made the working folder for one test, and put back
// after; the built game folder made the working folder likewise.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testdir {

class ScopedWorkDir {
  public:
    ScopedWorkDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mirelune-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScopedWorkDir() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The working folder is the built game folder while one lives, so the game's
// files are read as the game reads them; the previous one comes back after.
class InGameDir {
  public:
    InGameDir() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(MIRELUNE_GAME_DIR);
    }
    ~InGameDir() { std::filesystem::current_path(previous_); }
    InGameDir(const InGameDir&) = delete;
    InGameDir& operator=(const InGameDir&) = delete;

  private:
    std::filesystem::path previous_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testdir
