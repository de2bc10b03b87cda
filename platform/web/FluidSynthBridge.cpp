// The FluidSynth functions the music uses, in the browser: FluidSynth runs
// there as a WebAssembly module of its own, loaded by the page before the
// game under the global name `Module`, with a memory of its own. Its objects
// stay in its memory and are known here only by their addresses there;
// strings, MIDI files, soundfonts and rendered sound are copied across, and
// the player's callbacks come back into the game's functions.
#include <emscripten.h>
#include <fluidsynth.h>

#include <cstdlib>

// Copies the string into the synthesizer's memory; the caller frees it there.
EM_JS(int, zd_synth_string, (const char* text), {
    const synth = globalThis["Module"];
    const value = UTF8ToString(text);
    const size = synth.lengthBytesUTF8(value) + 1;
    const copy = synth._malloc(size);
    synth.stringToUTF8(value, copy, size);
    return copy;
});

EM_JS(fluid_settings_t*, new_fluid_settings, (void), { return globalThis["Module"]._new_fluid_settings(); });

EM_JS(void, delete_fluid_settings, (fluid_settings_t * settings),
      { globalThis["Module"]._delete_fluid_settings(settings); });

EM_JS(int, zd_synth_setnum, (fluid_settings_t * settings, int name, double value), {
    const synth = globalThis["Module"];
    const result = synth._fluid_settings_setnum(settings, name, value);
    synth._free(name);
    return result;
});

EM_JS(int, zd_synth_setint, (fluid_settings_t * settings, int name, int value), {
    const synth = globalThis["Module"];
    const result = synth._fluid_settings_setint(settings, name, value);
    synth._free(name);
    return result;
});

// The string comes back into the game's memory, where fluid_free frees it.
EM_JS(char*, zd_synth_dupstr, (fluid_settings_t * settings, int name), {
    const synth = globalThis["Module"];
    const slot = synth._malloc(4);
    synth.HEAPU32[slot >> 2] = 0;
    const result = synth._fluid_settings_dupstr(settings, name, slot);
    const text = synth.HEAPU32[slot >> 2];
    synth._free(slot);
    synth._free(name);
    if (result != 0 || !text) return 0;
    const value = synth.UTF8ToString(text);
    synth._fluid_free(text);
    return stringToNewUTF8(value);
});

int fluid_settings_dupstr(fluid_settings_t* settings, const char* name, char** str) {
    *str = zd_synth_dupstr(settings, zd_synth_string(name));
    return *str ? FLUID_OK : FLUID_FAILED;
}

void fluid_free(void* memory) { free(memory); }

int fluid_settings_setnum(fluid_settings_t* settings, const char* name, double value) {
    return zd_synth_setnum(settings, zd_synth_string(name), value);
}

int fluid_settings_setint(fluid_settings_t* settings, const char* name, int value) {
    return zd_synth_setint(settings, zd_synth_string(name), value);
}

EM_JS(fluid_synth_t*, new_fluid_synth, (fluid_settings_t * settings),
      { return globalThis["Module"]._new_fluid_synth(settings); });

EM_JS(void, delete_fluid_synth, (fluid_synth_t * synth),
      { globalThis["Module"]._delete_fluid_synth(synth); });

// The soundfont is copied once into the synthesizer's own files, under the
// same path, and stays there: samples are loaded from it as they are needed.
EM_JS(bool, zd_synth_copy_file, (const char* filename), {
    const files = globalThis["Module"].FS;
    const path = UTF8ToString(filename);
    try {
        if (!files.analyzePath(path).exists) {
            const folder = path.substring(0, path.lastIndexOf("/"));
            if (folder) files.mkdirTree(folder);
            files.writeFile(path, FS.readFile(path));
        }
        return true;
    } catch (error) {
        return false;
    }
});

EM_JS(int, zd_synth_sfload, (fluid_synth_t * synth, int filename, int resetPresets), {
    const module = globalThis["Module"];
    const result = module._fluid_synth_sfload(synth, filename, resetPresets);
    module._free(filename);
    return result;
});

int fluid_synth_sfload(fluid_synth_t* synth, const char* filename, int resetPresets) {
    if (!zd_synth_copy_file(filename)) return FLUID_FAILED;
    return zd_synth_sfload(synth, zd_synth_string(filename), resetPresets);
}

EM_JS(fluid_preset_t*, fluid_synth_get_channel_preset, (fluid_synth_t * synth, int channel),
      { return globalThis["Module"]._fluid_synth_get_channel_preset(synth, channel); });

EM_JS(int, fluid_synth_unset_program, (fluid_synth_t * synth, int channel),
      { return globalThis["Module"]._fluid_synth_unset_program(synth, channel); });

EM_JS(int, fluid_synth_handle_midi_event, (void* synth, fluid_midi_event_t* event),
      { return globalThis["Module"]._fluid_synth_handle_midi_event(synth, event); });

EM_JS(int, fluid_synth_all_sounds_off, (fluid_synth_t * synth, int channel),
      { return globalThis["Module"]._fluid_synth_all_sounds_off(synth, channel); });

// The samples are rendered in the synthesizer's memory, into a copy of the
// span of ours that both channels' samples fall in, and copied back.
EM_JS(int, fluid_synth_write_s16,
      (fluid_synth_t * synth, int frames, void* left, int leftOffset, int leftStep, void* right,
       int rightOffset, int rightStep),
      {
          const module = globalThis["Module"];
          const leftFirst = left + leftOffset * 2;
          const rightFirst = right + rightOffset * 2;
          const leftEnd = leftFirst + ((frames - 1) * leftStep + 1) * 2;
          const rightEnd = rightFirst + ((frames - 1) * rightStep + 1) * 2;
          const start = Math.min(leftFirst, rightFirst);
          const size = Math.max(leftEnd, rightEnd) - start;
          const copy = module._malloc(size);
          module.HEAPU8.set(HEAPU8.subarray(start, start + size), copy);
          const result = module._fluid_synth_write_s16(synth, frames, copy + leftFirst - start, 0, leftStep,
                                                       copy + rightFirst - start, 0, rightStep);
          HEAPU8.set(module.HEAPU8.subarray(copy, copy + size), start);
          // The loudest sample rendered, for the page to tell that music plays.
          const samples = new Int16Array(HEAPU8.buffer, start, size / 2);
          let peak = module.zephyrdashPeak || 0;
          for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
          module.zephyrdashPeak = peak;
          module._free(copy);
          return result;
      });

EM_JS(fluid_player_t*, new_fluid_player, (fluid_synth_t * synth),
      { return globalThis["Module"]._new_fluid_player(synth); });

// The player's callbacks, made in the synthesizer's function table, go with it.
EM_JS(void, delete_fluid_player, (fluid_player_t * player), {
    const module = globalThis["Module"];
    module._delete_fluid_player(player);
    const callbacks = module.zephyrdashCallbacks && module.zephyrdashCallbacks[player];
    if (!callbacks) return;
    callbacks.forEach(function(callback) { module.removeFunction(callback); });
    delete module.zephyrdashCallbacks[player];
});

// A function of the synthesizer that calls the game's function `handler`
// with the same two arguments.
EM_JS(int, zd_synth_callback, (fluid_player_t * player, uintptr_t handler), {
    const module = globalThis["Module"];
    const game = wasmTable.get(handler);
    const callback = module.addFunction(
        function(data, value) { return game(data, value); }, "iii");
    module.zephyrdashCallbacks = module.zephyrdashCallbacks || {};
    (module.zephyrdashCallbacks[player] = module.zephyrdashCallbacks[player] || []).push(callback);
    return callback;
});

EM_JS(int, zd_synth_set_playback_callback, (fluid_player_t * player, int callback, void* data),
      { return globalThis["Module"]._fluid_player_set_playback_callback(player, callback, data); });

EM_JS(int, zd_synth_set_tick_callback, (fluid_player_t * player, int callback, void* data),
      { return globalThis["Module"]._fluid_player_set_tick_callback(player, callback, data); });

int fluid_player_set_playback_callback(fluid_player_t* player, handle_midi_event_func_t handler, void* data) {
    return zd_synth_set_playback_callback(
        player, zd_synth_callback(player, reinterpret_cast<uintptr_t>(handler)), data);
}

int fluid_player_set_tick_callback(fluid_player_t* player, handle_midi_tick_func_t handler, void* data) {
    return zd_synth_set_tick_callback(player, zd_synth_callback(player, reinterpret_cast<uintptr_t>(handler)),
                                      data);
}

EM_JS(int, fluid_player_add_mem, (fluid_player_t * player, const void* buffer, size_t length), {
    const module = globalThis["Module"];
    const copy = module._malloc(length);
    module.HEAPU8.set(HEAPU8.subarray(buffer, buffer + length), copy);
    const result = module._fluid_player_add_mem(player, copy, length);
    module._free(copy);
    return result;
});

EM_JS(int, fluid_player_set_loop, (fluid_player_t * player, int loop),
      { return globalThis["Module"]._fluid_player_set_loop(player, loop); });

EM_JS(int, fluid_player_play, (fluid_player_t * player),
      { return globalThis["Module"]._fluid_player_play(player); });

EM_JS(int, fluid_player_get_status, (fluid_player_t * player),
      { return globalThis["Module"]._fluid_player_get_status(player); });

EM_JS(int, fluid_player_get_current_tick, (fluid_player_t * player),
      { return globalThis["Module"]._fluid_player_get_current_tick(player); });
