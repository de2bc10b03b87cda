// Feeds arbitrary bytes to a sound player: from memory (the loader's own
// checks and the decoders) and from a file played as the music, which also
// runs the MIDI synthesizer's reader.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PlatformConfig.h"
#include "audio/CDMusic.h"

namespace {

CDMusic& Player() {
    static CDMusic* player = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("ZEPHYRDASH_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2", 0);
        GetPlatformConfig().headless = true;
        auto* made = new CDMusic();
        try {
            made->Init();
        } catch (const char* text) {
            fprintf(stderr, "%s\n", text);
        }
        return made;
    }();
    return *player;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;  // a zero size would make the player read the bytes as a path
    CDMusic& player = Player();
    try {
        player.PlaySub(reinterpret_cast<const char*>(data), 0, static_cast<DWORD>(size));
    } catch (const char*) {
    }
    bool midi = size >= 4 && memcmp(data, "MThd", 4) == 0;
    // One file per process: the corpus replay and fuzz runs may go on side by side.
    std::string path = "/tmp/zd_fuzz_sound_" + std::to_string(getpid()) + (midi ? ".mid" : ".wav");
    if (FILE* file = fopen(path.c_str(), "wb")) {
        fwrite(data, 1, size, file);
        fclose(file);
        try {
            player.Play(path.c_str(), 0);
            player.IsPlaying();
            player.Stop();
        } catch (const char*) {
        }
        remove(path.c_str());
    }
    return 0;
}
