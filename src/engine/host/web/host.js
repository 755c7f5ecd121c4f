// The page's side of BrowserHost (linked into wordpets.js with --js-library).
mergeInto(LibraryManager.library, {
  // The page's address asks for the control protocol (?control=1) or for the frame figures
  // in the console (?frame-stats=1).
  wp_page_asks_for: function (name) {
    return new URLSearchParams(location.search).get(UTF8ToString(name)) === "1" ? 1 : 0;
  },

  // The first frame is on the screen: a mark on the page's timeline, from navigation on.
  wp_first_frame: function () {
    performance.mark("wordpets-first-frame");
  },

  // SDL's own page code calls these (its sound starts at the first touch, as browsers allow,
  // and its audio callback); nothing in C names them, so they are brought in here.
  wp_sdl_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  wp_sdl_needs: function () {},

  // The microphone for a take. SDL's capture asks the browser for it as well, but refused it
  // goes on in silence, so the page asks too and keeps the answer: 0 not asked, 1 asking,
  // 2 allowed, 3 refused, 4 there is none. The browser asks the person once for both.
  $wpMicrophone: {state: 0},
  wp_microphone_ask__deps: ["$wpMicrophone"],
  wp_microphone_ask: function () {
    const devices = navigator.mediaDevices;
    if (!devices || !devices.getUserMedia) {
      wpMicrophone.state = 4;
      return;
    }
    wpMicrophone.state = 1;
    devices.getUserMedia({audio: true, video: false}).then((stream) => {
      for (const track of stream.getTracks()) track.stop();  // SDL's stream is its own
      wpMicrophone.state = 2;
    }, (error) => {
      const name = error && error.name;
      console.log("microphone: " + name);
      wpMicrophone.state = name === "NotFoundError" || name === "OverconstrainedError" ? 4 : 3;
    });
  },
  wp_microphone_state__deps: ["$wpMicrophone"],
  wp_microphone_state: function () {
    return wpMicrophone.state;
  },

  // A new tab of its own, which cannot reach back into the game's page.
  wp_open_in_new_tab: function (address) {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  },

  // The data folder's lasting storage. The browser's file system keeps the folder in memory
  // and copies it to IndexedDB (FS.syncfs), which finishes later; a store's write must be
  // lasting when it returns. So a written file goes first into a journal in localStorage,
  // which the browser has stored when setItem returns, then the copy to IndexedDB follows,
  // and once a copy that began after the write has finished, the file's journal entry goes.
  // A page opened after a tab was closed in between puts the journal's files back over what
  // IndexedDB had (wp_restore_journal, before the stores read anything).
  $wpJournal: {
    prefix: "wordpets-journal:",
    seq: 0,
    syncing: false,
    again: false,
    entries: function () {
      const found = [];
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (!key || !key.startsWith(wpJournal.prefix)) continue;
        try {
          const e = JSON.parse(localStorage.getItem(key));
          if (typeof e.seq === "number" && typeof e.data === "string") found.push({key: key, seq: e.seq, data: e.data});
        } catch (err) {
          // An entry that cannot be read is of no use; IndexedDB's copy stands.
        }
      }
      return found;
    },
    sync: function () {
      if (wpJournal.syncing) {
        wpJournal.again = true;
        return;
      }
      wpJournal.syncing = true;
      const upTo = wpJournal.seq;
      FS.syncfs(false, function (err) {
        wpJournal.syncing = false;
        if (err) {
          console.error("wordpets: copying the data to IndexedDB failed; the journal keeps it", err);
        } else {
          for (const e of wpJournal.entries()) if (e.seq <= upTo) localStorage.removeItem(e.key);
        }
        if (wpJournal.again) {
          wpJournal.again = false;
          wpJournal.sync();
        }
      });
    },
    encode: function (bytes) {
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    },
    decode: function (text) {
      const raw = atob(text);
      const bytes = new Uint8Array(raw.length);
      for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
      return bytes;
    },
  },

  // 1 once the file at `path` is lasting, 0 when it could not be made so.
  wp_persist_file__deps: ["$wpJournal"],
  wp_persist_file: function (path) {
    const name = UTF8ToString(path);
    try {
      const entry = {seq: ++wpJournal.seq, data: wpJournal.encode(FS.readFile(name))};
      localStorage.setItem(wpJournal.prefix + name, JSON.stringify(entry));
    } catch (err) {
      console.error("wordpets: " + name + " could not be stored", err);
      return 0;
    }
    wpJournal.sync();
    return 1;
  },

  // Puts the files a closed tab left in the journal back in the data folder; returns how
  // many. They are newer than IndexedDB's copies, which are brought up to date next.
  wp_restore_journal__deps: ["$wpJournal"],
  wp_restore_journal: function () {
    let entries;
    try {
      entries = wpJournal.entries();
    } catch (err) {
      return 0;  // no localStorage: nothing was journaled either
    }
    let restored = 0;
    for (const e of entries) {
      wpJournal.seq = Math.max(wpJournal.seq, e.seq);
      const name = e.key.slice(wpJournal.prefix.length);
      if (!name.startsWith("/data/") || name.includes("/../")) continue;
      try {
        FS.mkdirTree(name.slice(0, name.lastIndexOf("/")));
        FS.writeFile(name, wpJournal.decode(e.data));
        restored++;
      } catch (err) {
        console.error("wordpets: " + name + " could not be put back", err);
      }
    }
    if (restored > 0) wpJournal.sync();
    return restored;
  },
});
