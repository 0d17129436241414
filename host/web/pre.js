// The page's platform pieces that live beside the game's module: the saved
// progress in the browser's storage and the Web Audio sound engine.

// --- saved progress ---------------------------------------------------------
// The store's file lives in /persist, an IndexedDB-backed folder read before
// the game starts and written back after every flush of the store. Storage
// that is missing, broken or full costs the saved progress, never the game.
var shaadiStore = (function () {
  var mounted = false, busy = false, again = false;
  function say(what) { out('storage: ' + what); }
  function mount() {
    try {
      FS.mkdir('/persist');
    } catch (e) { /* there already */ }
    if (typeof indexedDB === 'undefined') {
      say('no IndexedDB in this browser; progress is kept until the page closes');
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/persist');
    } catch (e) {
      say('cannot open the saved progress (' + e + '); playing without it');
      return;
    }
    mounted = true;
    var done = false;
    function finish(err) {
      if (done) return;
      done = true;
      if (err) say('cannot read the saved progress (' + err + '); playing without it');
      removeRunDependency('shaadi-store');
    }
    addRunDependency('shaadi-store');
    // A blocked or wedged database must not hold the page on its loading screen.
    setTimeout(function () { finish('no answer from IndexedDB'); }, 4000);
    try {
      FS.syncfs(true, finish);
    } catch (e) {
      finish(e);
    }
  }
  function sync() {
    if (!mounted) return;
    if (busy) { again = true; return; }
    busy = true;
    try {
      FS.syncfs(false, function (err) {
        busy = false;
        if (err) say('cannot save progress (' + err + ')');
        if (again) { again = false; sync(); }
      });
    } catch (e) {
      busy = false;
      say('cannot save progress (' + e + ')');
    }
  }
  return { mount: mount, sync: sync };
})();

// Before the start-up waits for the download and the wasm, so the saved
// progress is read while they arrive rather than after.
Module['preInit'] = [].concat(Module['preInit'] || [], function () { shaadiStore.mount(); });

// --- sound ------------------------------------------------------------------
var shaadiAudio = (function () {
  var AC = typeof AudioContext !== 'undefined' ? AudioContext
         : typeof webkitAudioContext !== 'undefined' ? webkitAudioContext : null;
  var ctx = null, musicGain = null, fxGain = null;
  var buffers = {}, music = null, effects = {};
  var musicVolume = 1, fxVolume = 1, effectsPaused = false, hidden = false;
  var gestured = !!(navigator.userActivation && navigator.userActivation.hasBeenActive);

  // The context is made on the first gesture: one made before it would only
  // be refused (with a warning) until then.
  function context() {
    if (!ctx && AC && gestured) {
      try {
        ctx = new AC();
        musicGain = ctx.createGain();
        musicGain.gain.value = musicVolume;
        musicGain.connect(ctx.destination);
        fxGain = ctx.createGain();
        fxGain.gain.value = fxVolume;
        fxGain.connect(ctx.destination);
      } catch (e) {
        ctx = null;
        AC = null;
        out('sound: no Web Audio (' + e + '); playing silently');
      }
      if (ctx) {
        // What was asked for before: the music and looping effects.
        if (music) load(music, musicGain);
        for (var id in effects) load(effects[id], fxGain);
      }
    }
    return ctx;
  }

  // Browsers start audio only from a gesture: every gesture tries until one
  // works; music waiting on the suspended context starts then.
  function unlock() {
    gestured = true;
    var c = context();
    if (!c || hidden || c.state === 'running') return;
    c.resume().catch(function () {});
  }
  ['pointerdown', 'mousedown', 'touchend', 'keydown'].forEach(function (t) {
    window.addEventListener(t, unlock, true);
  });
  document.addEventListener('visibilitychange', function () {
    hidden = document.hidden;
    if (!ctx) return;
    if (hidden) ctx.suspend().catch(function () {});
    else if (gestured) ctx.resume().catch(function () {});
  });

  // Decodes a sound's file, then starts it unless it was replaced, stopped
  // or paused meanwhile.
  function load(m, dest) {
    if (m.loading) return;
    m.loading = true;
    buffer(m.path).then(function (b) {
      if (!b || m.stopped) return;
      m.buffer = b;
      if (!m.paused && !m.source) start(m, dest);
    });
  }

  function buffer(path) {
    if (!buffers[path]) {
      buffers[path] = new Promise(function (resolve) {
        var c = context();
        if (!c) { resolve(null); return; }
        var data;
        try {
          data = FS.readFile(path);
        } catch (e) {
          out('sound: missing ' + path);
          resolve(null);
          return;
        }
        var bytes = data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength);
        try {
          c.decodeAudioData(bytes, resolve, function () {
            out('sound: cannot decode ' + path);
            resolve(null);
          });
        } catch (e) {
          out('sound: cannot decode ' + path + ' (' + e + ')');
          resolve(null);
        }
      });
    }
    return buffers[path];
  }

  function played(m) {
    // Where in its buffer a playing sound is, in buffer seconds.
    var t = m.offset + (ctx.currentTime - m.startedAt) * m.rate;
    var d = m.buffer.duration;
    return m.loop && d > 0 ? t % d : Math.min(t, d);
  }
  function start(m, dest) {
    var s = ctx.createBufferSource();
    s.buffer = m.buffer;
    s.loop = m.loop;
    s.playbackRate.value = m.rate;
    var node = s;
    if (m.gain !== 1) {
      var g = ctx.createGain();
      g.gain.value = m.gain;
      node.connect(g);
      node = g;
    }
    if (m.pan && ctx.createStereoPanner) {
      var p = ctx.createStereoPanner();
      p.pan.value = Math.max(-1, Math.min(1, m.pan));
      node.connect(p);
      node = p;
    }
    node.connect(dest);
    m.startedAt = ctx.currentTime;
    s.start(0, m.offset);
    m.source = s;
    s.onended = function () {
      if (m.source !== s) return;
      m.source = null;
      m.done = true;
      if (m.onDone) m.onDone();
    };
  }
  function halt(m) {
    if (!m.source || !ctx) return;
    m.offset = played(m);
    m.source.onended = null;
    try { m.source.stop(); } catch (e) { /* never started */ }
    m.source = null;
  }
  function sound(path, loop, rate, pan, gain) {
    return { path: path, loop: !!loop, rate: rate > 0 ? rate : 1, pan: pan || 0,
             gain: gain >= 0 ? gain : 1, offset: 0, startedAt: 0, buffer: null,
             source: null, paused: false, done: false, stopped: false, loading: false,
             onDone: null };
  }

  return {
    musicPlay: function (path, loop) {
      this.musicStop();
      music = sound(path, loop, 1, 0, 1);
      if (context()) load(music, musicGain);
    },
    musicStop: function () {
      if (!music) return;
      halt(music);
      music.stopped = true;
      music = null;
    },
    musicPause: function () {
      if (!music) return;
      halt(music);
      music.paused = true;
    },
    musicResume: function () {
      if (!music || !music.paused) return;
      music.paused = false;
      if (ctx && music.buffer && !music.done) start(music, musicGain);
    },
    musicVolume: function (v) {
      musicVolume = v;
      if (musicGain) musicGain.gain.value = v;
    },
    effectPlay: function (id, path, loop, rate, pan, gain) {
      // A one-shot sound from before the first gesture would sound late,
      // all at once with the others: it is dropped.
      if (!gestured && !loop) return;
      var e = effects[id] = sound(path, loop, rate, pan, gain);
      e.paused = effectsPaused;
      e.onDone = function () { if (effects[id] === e) delete effects[id]; };
      if (context()) load(e, fxGain);
    },
    effectStop: function (id) {
      var e = effects[id];
      if (!e) return;
      halt(e);
      e.stopped = true;
      delete effects[id];
    },
    effectsStop: function () {
      for (var id in effects) {
        halt(effects[id]);
        effects[id].stopped = true;
      }
      effects = {};
    },
    effectsPause: function () {
      effectsPaused = true;
      for (var id in effects) {
        halt(effects[id]);
        effects[id].paused = true;
      }
    },
    effectsResume: function () {
      effectsPaused = false;
      for (var id in effects) {
        var e = effects[id];
        if (!e.paused) continue;
        e.paused = false;
        if (ctx && e.buffer && !e.done) start(e, fxGain);
      }
    },
    effectsVolume: function (v) {
      fxVolume = v;
      if (fxGain) fxGain.gain.value = v;
    },
    // For the browser test: what is playing now.
    state: function () {
      var playing = [];
      for (var id in effects) if (effects[id].source) playing.push(effects[id].path);
      return { context: ctx ? ctx.state : 'none',
               music: music ? { path: music.path, playing: !!music.source, paused: music.paused } : null,
               effects: playing };
    }
  };
})();
Module['shaadiAudio'] = shaadiAudio;

// For tests that drive the page: the game's state as the headless runner's
// dump (scene, store, sounds, missing assets, the scene tree).
Module['shaadiDump'] = function () {
  return JSON.parse(UTF8ToString(Module['_shaadi_test_dump']()));
};
