#pragma once
// One game per save folder. A game holds an advisory lock on save.lock, beside
// save.dat in its working folder, for as long as it runs; a second game
// started on the same folder learns so before it reads or writes the save,
// since two games saving over each other would lose one's progress.

#include <string>

namespace assets {

// Takes the lock for the working folder, held until UnlockSaveFolder or the
// end of the program (whichever way it ends). False when another program
// holds it, or when save.lock is a link or not a plain file; `why` then tells
// the player what is wrong and what to do. In a folder nothing can be written
// to, where no game can save, it may hold no lock and still return true.
bool LockSaveFolder(std::string* why);
void UnlockSaveFolder();

}  // namespace assets
