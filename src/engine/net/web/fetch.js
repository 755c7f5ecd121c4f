// The page's side of FetchHttpBackend (linked into wordpets.js with --js-library): one record
// a transfer, filled by fetch's promises and read by the backend's poll() from the frame loop.
// Nothing of the answer is trusted: the status is a number, the body bytes, the error text.
mergeInto(LibraryManager.library, {
  $wpTransfers: {},

  wp_fetch_start__deps: ["$wpTransfers"],
  wp_fetch_start: function (id, url, connectMs, totalMs, maxBytes) {
    const address = UTF8ToString(url);
    const controller = new AbortController();
    const t = {done: false, status: 0, body: null, error: "", controller: controller};
    wpTransfers[id] = t;
    const stop = (why) => {
      if (!t.error) t.error = why;
      controller.abort();
    };
    // The connection time-out: no answer headers by then.
    const connectTimer = setTimeout(() => stop("no answer within " + connectMs + " ms"), connectMs);
    const totalTimer = setTimeout(() => stop("timed out after " + totalMs + " ms"), totalMs);
    const tooBig = "body larger than " + maxBytes + " bytes";
    (async () => {
      const response = await fetch(address, {method: "GET", redirect: "follow",
                                             credentials: "omit", signal: controller.signal});
      clearTimeout(connectTimer);
      t.status = response.status | 0;
      const declared = Number(response.headers.get("Content-Length"));
      if (declared > maxBytes) return stop(tooBig);
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        size += value.length;
        // Stopped as soon as the cap is passed, not after the whole body has come.
        if (size > maxBytes) return stop(tooBig);
        parts.push(value);
      }
      const body = new Uint8Array(size);
      let at = 0;
      for (const p of parts) {
        body.set(p, at);
        at += p.length;
      }
      t.body = body;
    })().catch((e) => {
      if (!t.error) t.error = String((e && e.message) || e || "fetch failed");
    }).finally(() => {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      if (t.error) t.body = null;
      t.done = true;
    });
  },

  wp_fetch_done__deps: ["$wpTransfers"],
  wp_fetch_done: function (id) {
    const t = wpTransfers[id];
    return t && t.done ? 1 : 0;
  },

  wp_fetch_status__deps: ["$wpTransfers"],
  wp_fetch_status: function (id) {
    return wpTransfers[id].status;
  },

  wp_fetch_body_size__deps: ["$wpTransfers"],
  wp_fetch_body_size: function (id) {
    const t = wpTransfers[id];
    return t.body ? t.body.length : 0;
  },

  wp_fetch_copy_body__deps: ["$wpTransfers"],
  wp_fetch_copy_body: function (id, out) {
    const t = wpTransfers[id];
    if (t.body) HEAPU8.set(t.body, out);
  },

  // The error text in memory the caller frees; 0 when there is none.
  wp_fetch_error__deps: ["$wpTransfers", "malloc"],
  wp_fetch_error: function (id) {
    const t = wpTransfers[id];
    if (!t.error) return 0;
    const n = lengthBytesUTF8(t.error) + 1;
    const p = _malloc(n);
    stringToUTF8(t.error, p, n);
    return p;
  },

  // Forgets the transfer, stopping it first when it is still running.
  wp_fetch_drop__deps: ["$wpTransfers"],
  wp_fetch_drop: function (id) {
    const t = wpTransfers[id];
    if (!t) return;
    if (!t.done) t.controller.abort();
    delete wpTransfers[id];
  },
});
