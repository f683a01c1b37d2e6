#include "console/real/audio_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool look_up(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

bool load(AudioLibrary& library) {
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  return look_up(handle, "SDL_InitSubSystem", library.init_subsystem) &&
         look_up(handle, "SDL_QuitSubSystem", library.quit_subsystem) &&
         look_up(handle, "SDL_SetHint", library.set_hint) &&
         look_up(handle, "SDL_LogSetOutputFunction", library.log_set_output_function) &&
         look_up(handle, "SDL_OpenAudioDevice", library.open_audio_device) &&
         look_up(handle, "SDL_CloseAudioDevice", library.close_audio_device) &&
         look_up(handle, "SDL_PauseAudioDevice", library.pause_audio_device) &&
         look_up(handle, "SDL_QueueAudio", library.queue_audio) &&
         look_up(handle, "SDL_GetQueuedAudioSize", library.get_queued_audio_size);
}

}  // namespace

const AudioLibrary* audio_library() {
  static AudioLibrary library{};
  static const bool loaded = load(library);
  return loaded ? &library : nullptr;
}
