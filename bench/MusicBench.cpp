// Changing the music in the middle of play: PlayBGM of pieces of the game's
// data that were played before, on the General MIDI soundfont the game finds
// (FluidR3 on a Debian system) and SDL's dummy audio driver. Run from the
// repository root, where data/ lives.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "audio/SoundBank.h"

namespace {

const char* const PIECES[] = {".\\data\\sound\\stage1.mid", ".\\data\\sound\\boss.mid"};

void PlayBgmOfAPiecePlayedBefore(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (InitSound() != 1) {
        state.SkipWithError("no sound");
        return;
    }
    for (const char* piece : PIECES) PlayBGM(piece, 1);
    int next = 0;
    for (auto _ : state) {
        if (PlayBGM(PIECES[next], 1) != 1) state.SkipWithError("PlayBGM failed");
        next = 1 - next;
    }
    StopBGM();
    ExitSound();
}
BENCHMARK(PlayBgmOfAPiecePlayedBefore)->Unit(benchmark::kMillisecond);

}  // namespace
