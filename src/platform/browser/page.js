// Runs before the game starts: the page's address becomes the command line, the saved files come
// back from the browser's storage, and the game hears when the page goes away.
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

  var hidden = function () {
    if (runtimeInitialized && Module._parkade_page_hidden) Module._parkade_page_hidden();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);
})();
