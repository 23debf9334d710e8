// Runs before the game starts: the page's address becomes the command line, the saved files come
// back from the browser's storage, and the game hears when the page goes away. Sound, full screen
// and the orientation lock wait for a gesture the browser counts as one.
(function () {
  var params = new URLSearchParams(window.location.search);

  // Only play-testing switches come from the address; each value is one argv entry that the
  // game's own command line checks.
  var args = [];
  if (params.has('autopilot')) args.push('--autopilot');
  ['level', 'car'].forEach(function (name) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  });
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persist');
    FS.mount(IDBFS, {}, '/persist');
    ENV.XDG_DATA_HOME = '/persist';
    if (params.has('log')) ENV.PARKADE_LOG = '1';
    addRunDependency('parkade-storage');
    FS.syncfs(true, function (err) {
      if (err) {
        // Never write over progress that could not be read: this visit keeps its own in memory.
        Module.parkadeStorage = {disabled: true};
        Module.parkadeStatus('Saved progress could not be read in this browser; this visit will not save.');
        console.error('parkade: could not read the saved progress from the browser: ' + err);
      }
      removeRunDependency('parkade-storage');
    });
  });

  var ended = false;
  var audioContext = function () {
    return Module.SDL2 && Module.SDL2.audioContext;
  };
  var hidden = function () {
    var ctx = audioContext();
    if (ctx && ctx.state === 'running') ctx.suspend();
    if (!ended && runtimeInitialized && Module._parkade_page_hidden) Module._parkade_page_hidden();
  };

  // Browsers let sound start inside a gesture they count (a release, a click, a key, never a
  // touchstart), so every one of them tries until the sound runs.
  var gestured = false;
  var resumeSound = function () {
    var ctx = audioContext();
    if (ctx && ctx.state !== 'running' && !ended && document.visibilityState === 'visible')
      ctx.resume();
  };
  var phone = window.matchMedia('(pointer: coarse)');
  var portrait = window.matchMedia('(orientation: portrait)');
  var wantsFullScreen = true;
  var fullScreen = function () {
    // Once per visit: a player who leaves full screen means it.
    if (!wantsFullScreen || !phone.matches || ended) return;
    wantsFullScreen = false;
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('landscape');
    }).catch(function () {
      // Not allowed here (an embedded page, a desktop browser): the rotate screen remains.
    });
  };
  var gesture = function (e) {
    gestured = true;
    resumeSound();
    if (e.type !== 'keydown') fullScreen();
  };
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (name) {
    window.addEventListener(name, gesture, {capture: true, passive: true});
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
    else if (gestured) resumeSound();
  });
  window.addEventListener('pagehide', hidden);
  // The rotate-your-phone screen covers the game: it pauses as if the page were hidden.
  var rotated = function () {
    if (phone.matches && portrait.matches && !ended && runtimeInitialized &&
        Module._parkade_page_hidden)
      Module._parkade_page_hidden();
  };
  if (portrait.addEventListener) portrait.addEventListener('change', rotated);
  window.addEventListener('resize', rotated);

  // EXIT on a page: no process to end, so a closing screen whose PLAY starts over.
  Module.parkadeEnded = function () {
    ended = true;
    var ctx = audioContext();
    if (ctx) ctx.suspend();
    if (Module.parkadeClosed) Module.parkadeClosed();
  };
})();
