#include "console/real/audio_library.h"

#include <dlfcn.h>

namespace {

AudioLibrary library{};
bool loaded = false;

template <typename Function>
bool look_up(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

bool look_up_all(AudioLibrary& calls) {
  void* handle = calls.handle;
  return look_up(handle, "snd_pcm_open", calls.pcm_open) &&
         look_up(handle, "snd_pcm_set_params", calls.pcm_set_params) &&
         look_up(handle, "snd_pcm_get_params", calls.pcm_get_params) &&
         look_up(handle, "snd_pcm_sw_params_sizeof", calls.pcm_sw_params_sizeof) &&
         look_up(handle, "snd_pcm_sw_params_current", calls.pcm_sw_params_current) &&
         look_up(handle, "snd_pcm_sw_params_set_start_threshold", calls.pcm_sw_params_set_start_threshold) &&
         look_up(handle, "snd_pcm_sw_params", calls.pcm_sw_params) &&
         look_up(handle, "snd_pcm_writei", calls.pcm_writei) &&
         look_up(handle, "snd_pcm_avail_update", calls.pcm_avail_update) &&
         look_up(handle, "snd_pcm_state", calls.pcm_state) && look_up(handle, "snd_pcm_prepare", calls.pcm_prepare) &&
         look_up(handle, "snd_pcm_drop", calls.pcm_drop) && look_up(handle, "snd_pcm_close", calls.pcm_close) &&
         look_up(handle, "snd_lib_error_set_handler", calls.lib_error_set_handler) &&
         look_up(handle, "snd_config_update_free_global", calls.config_update_free_global);
}

}  // namespace

const AudioLibrary* load_audio_library() {
  if (loaded) return &library;
  library = {};
  library.handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) return nullptr;
  if (!look_up_all(library)) {
    dlclose(library.handle);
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
  dlclose(library.handle);
  library = {};
  loaded = false;
}
