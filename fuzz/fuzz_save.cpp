// save.dat: whatever it holds loads without harm, and what the game writes
// back loads to the same flags.
#include <map>

#include "assets/save_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::EnterWorkingFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("save.dat", data, size);
    assets::LoadGameFlags();
    const std::map<std::int32_t, std::uint8_t> loaded = assets::gameFlags;
    assets::SaveGameFlags();
    assets::LoadGameFlags();
    if (assets::gameFlags != loaded)
        std::abort();
    return 0;
}
