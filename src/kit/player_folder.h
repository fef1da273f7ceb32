#pragma once
// Where the player's own files are kept: the progress (save.dat), the lock that
// keeps one game per save, the settings.
//
// On Linux and in a browser that is the working folder, which holds the game's
// data too (the launcher chooses it). On Windows the data is beside the
// program and the player's files are in %APPDATA%\Mirelune (the roaming
// application data folder, found through the known-folder API), or beside the
// program when a file portable.txt lies there.

#include <string>

namespace kit {

// Finds the player's folder and makes it when missing. With
// `enterProgramFolder`, on Windows the program's own folder, where its data
// is, first becomes the working folder, however the program was started.
// False, with `why` in words for the player, when a folder cannot be found,
// entered or made. Until it is called, the player's folder is the working
// folder.
bool PreparePlayerFolder(bool enterProgramFolder, std::string* why);
// The host path of the file `name` in the player's folder: `name` itself when
// that is the working folder.
std::string PlayerFile(const std::string& name);
// The player's folder as a person would look for it: its full path.
std::string PlayerFolderName();

}  // namespace kit
