#pragma once

#include <alsa/asoundlib.h>

// The sound library's calls (ALSA), looked up when a run of tones needs a
// device: a program that never sounds never loads the library, nor the
// sound-server plugins it opens under it.
struct AudioLibrary {
  void* handle;
  int (*pcm_open)(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode);
  int (*pcm_set_params)(snd_pcm_t* pcm, snd_pcm_format_t format, snd_pcm_access_t access, unsigned int channels,
                        unsigned int rate, int soft_resample, unsigned int latency);
  int (*pcm_get_params)(snd_pcm_t* pcm, snd_pcm_uframes_t* buffer_size, snd_pcm_uframes_t* period_size);
  size_t (*pcm_sw_params_sizeof)();
  int (*pcm_sw_params_current)(snd_pcm_t* pcm, snd_pcm_sw_params_t* params);
  int (*pcm_sw_params_set_start_threshold)(snd_pcm_t* pcm, snd_pcm_sw_params_t* params, snd_pcm_uframes_t value);
  int (*pcm_sw_params)(snd_pcm_t* pcm, snd_pcm_sw_params_t* params);
  snd_pcm_sframes_t (*pcm_writei)(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t size);
  snd_pcm_sframes_t (*pcm_avail_update)(snd_pcm_t* pcm);
  snd_pcm_state_t (*pcm_state)(snd_pcm_t* pcm);
  int (*pcm_prepare)(snd_pcm_t* pcm);
  int (*pcm_drop)(snd_pcm_t* pcm);
  int (*pcm_close)(snd_pcm_t* pcm);
  int (*lib_error_set_handler)(snd_lib_error_handler_t handler);
  int (*config_update_free_global)();
};

// Loads the library; nullptr when it cannot be loaded.
const AudioLibrary* load_audio_library();
// Unloads it with everything it loaded (its device must be closed): nothing
// of it stays mapped or running between runs of tones.
void unload_audio_library();
