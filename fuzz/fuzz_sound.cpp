// Sound files: loaded by the kit's sound loader and played once.
#include "fuzz_support.h"
#include "kit/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::StartKit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::WriteFile("sound.wav", data, size);
    const int handle = kit::LoadSound("sound.wav", 3);
    kit::SetSoundVolume(handle, 200);
    kit::PlaySound(handle, kit::kPlayOnce);
    kit::StopSound(handle);
    kit::DeleteSound(handle);
    return 0;
}
