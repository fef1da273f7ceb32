// The player's folder where it is the working folder.
#include <filesystem>

#include "kit/player_folder.h"
#include "kit/utf8_path.h"

namespace kit {

bool PreparePlayerFolder(bool, std::string*) {
    return true;
}

std::string PlayerFile(const std::string& name) {
    return name;
}

std::string PlayerFolderName() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("the game's folder") : Utf8FromPath(folder);
}

}  // namespace kit
