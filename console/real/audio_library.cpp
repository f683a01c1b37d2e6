/*
 * Loads the ALSA library on request and unloads it again, keeping one shared table of its calls.
 * The loaded flag is set only once every call has been found, so callers get either a complete
 * table or nullptr. Repeated loads return the same table without counting users, so one unload
 * ends it for all of them, and pointers taken from it must not be used afterwards.
 */
#include "console/real/audio_library.h"

#include "host/runtime_library.h"

namespace {

AudioLibrary library{};
bool loaded = false;

// The chain stops at the first call that is not found, which makes the whole load fail. A new
// member of AudioLibrary needs its lookup here.
bool find_all(AudioLibrary& calls) {
  void* handle = calls.handle;
  return find_call(handle, "snd_pcm_open", calls.pcm_open) &&
         find_call(handle, "snd_pcm_set_params", calls.pcm_set_params) &&
         find_call(handle, "snd_pcm_get_params", calls.pcm_get_params) &&
         find_call(handle, "snd_pcm_sw_params_sizeof", calls.pcm_sw_params_sizeof) &&
         find_call(handle, "snd_pcm_sw_params_current", calls.pcm_sw_params_current) &&
         find_call(handle, "snd_pcm_sw_params_set_start_threshold", calls.pcm_sw_params_set_start_threshold) &&
         find_call(handle, "snd_pcm_sw_params", calls.pcm_sw_params) &&
         find_call(handle, "snd_pcm_writei", calls.pcm_writei) &&
         find_call(handle, "snd_pcm_avail_update", calls.pcm_avail_update) &&
         find_call(handle, "snd_pcm_state", calls.pcm_state) &&
         find_call(handle, "snd_pcm_prepare", calls.pcm_prepare) && find_call(handle, "snd_pcm_drop", calls.pcm_drop) &&
         find_call(handle, "snd_pcm_close", calls.pcm_close) &&
         find_call(handle, "snd_lib_error_set_handler", calls.lib_error_set_handler) &&
         find_call(handle, "snd_config_update_free_global", calls.config_update_free_global);
}

}  // namespace

// Not kept as the other run-time libraries are: the sound server's plugins it
// opens would stay mapped and running between runs of tones.
const AudioLibrary* load_audio_library() {
  if (loaded) return &library;
  library = {};
  library.handle = open_runtime_library("libasound.so.2");
  if (library.handle == nullptr) return nullptr;
  if (!find_all(library)) {
    close_runtime_library(library.handle);
    // Clears the pointers into the closed library; loaded stays false, so the next request tries
    // again.
    library = {};
    return nullptr;
  }
  loaded = true;
  return &library;
}

void unload_audio_library() {
  if (!loaded) return;
  // The configuration it read and the plugins it opened go first.
  library.config_update_free_global();
  // Must follow the configuration call above, whose code lives in this library.
  close_runtime_library(library.handle);
  library = {};
  loaded = false;
}
