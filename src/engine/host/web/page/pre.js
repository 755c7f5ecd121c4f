// The page's side of the browser host, inside wordpets.js before the game starts.
//
// - The data folder lives on IndexedDB: it is read in before the game starts (host.js keeps
//   each store write lasting from then on).
// - Sound starts at the first touch, click or key, as browsers allow.
// - With ?control=1 in the address, wordpets.control(line) runs one line of the control
//   protocol and gives a promise of its answer line (the JSON of the headless host).
//   Without it there is no such hook.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("wordpets-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("wordpets: the stored data could not be read", err);
    removeRunDependency("wordpets-data");
  });
});

(function () {
  var started;
  var ready = new Promise(function (resolve) { started = resolve; });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { started(); });

  // The mixer's audio context starts suspended until the person does something.
  function resumeSound() {
    var sdl = Module["SDL2"];
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeSound, {capture: true, passive: true});
  });

  if (new URLSearchParams(location.search).get("control") !== "1") return;
  window.wordpets = {
    ready: ready,
    control: function (line) {
      return ready.then(function () {
        return Module.ccall("wordpets_control", "string", ["string"], [String(line)]);
      });
    }
  };
})();
