// The game's calls out to the page (declared extern "C" in host/web/*.cpp).
mergeInto(LibraryManager.library, {
  shaadi_page_fail: function (message) {
    var text = UTF8ToString(message);
    if (typeof shaadiPage !== 'undefined') shaadiPage.fail(text);
    else err(text);
  },
  shaadi_page_first_frame: function () {
    if (typeof shaadiPage !== 'undefined') shaadiPage.firstFrame();
  },
  shaadi_page_stopped: function () {
    if (typeof shaadiPage !== 'undefined') shaadiPage.stopped();
  },
  shaadi_page_running: function () {
    if (typeof shaadiPage !== 'undefined') shaadiPage.running();
  },
  shaadi_store_sync: function () { shaadiStore.sync(); },

  shaadi_audio_music_play: function (path, loop) { shaadiAudio.musicPlay(UTF8ToString(path), loop); },
  shaadi_audio_music_stop: function () { shaadiAudio.musicStop(); },
  shaadi_audio_music_pause: function () { shaadiAudio.musicPause(); },
  shaadi_audio_music_resume: function () { shaadiAudio.musicResume(); },
  shaadi_audio_music_volume: function (v) { shaadiAudio.musicVolume(v); },
  shaadi_audio_effect_play: function (id, path, loop, pitch, pan, gain) {
    shaadiAudio.effectPlay(id, UTF8ToString(path), loop, pitch, pan, gain);
  },
  shaadi_audio_effect_stop: function (id) { shaadiAudio.effectStop(id); },
  shaadi_audio_effects_stop: function () { shaadiAudio.effectsStop(); },
  shaadi_audio_effects_pause: function () { shaadiAudio.effectsPause(); },
  shaadi_audio_effects_resume: function () { shaadiAudio.effectsResume(); },
  shaadi_audio_effects_volume: function (v) { shaadiAudio.effectsVolume(v); }
});
