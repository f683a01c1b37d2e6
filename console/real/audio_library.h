#pragma once

#include <SDL.h>

// The audio library's calls, looked up when the first tone needs them: a
// program that never sounds never loads the library, nor the sound-server,
// display and codec libraries it pulls in.
struct AudioLibrary {
  int (*init_subsystem)(Uint32 flags);
  void (*quit_subsystem)(Uint32 flags);
  SDL_bool (*set_hint)(const char* name, const char* value);
  void (*log_set_output_function)(SDL_LogOutputFunction function, void* data);
  SDL_AudioDeviceID (*open_audio_device)(const char* device, int is_capture, const SDL_AudioSpec* wanted,
                                         SDL_AudioSpec* obtained, int allowed_changes);
  void (*close_audio_device)(SDL_AudioDeviceID device);
  void (*pause_audio_device)(SDL_AudioDeviceID device, int pause_on);
  int (*queue_audio)(SDL_AudioDeviceID device, const void* data, Uint32 length);
  Uint32 (*get_queued_audio_size)(SDL_AudioDeviceID device);
};

// Loads the library at the first call; nullptr when it cannot be loaded. It
// stays loaded: the sound-server libraries under it cannot be unloaded safely.
const AudioLibrary* audio_library();
