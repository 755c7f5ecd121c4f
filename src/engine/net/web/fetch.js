// The page's side of FetchHttpBackend (linked into wordpets.js with --js-library): one record
// a transfer, filled by fetch's promises and read by the backend's poll() from the frame loop.
// Nothing of the answer is trusted: the status is a number, the body bytes, the error text.
mergeInto(LibraryManager.library, {
  $wpTransfers: {},

  // A copy of `text` in memory the C++ side frees.
  $wpNewString__deps: ["malloc"],
  $wpNewString: function (text) {
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
  },

  wp_fetch_start__deps: ["$wpTransfers"],
  wp_fetch_start: function (id, url, connectMs, totalMs, maxBytes) {
    const address = UTF8ToString(url);
    const controller = new AbortController();
    const t = {done: false, status: 0, body: null, error: "", finalUrl: "", controller: controller};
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
      // Where the browser ended up after any redirects it followed (the backend checks it).
      t.finalUrl = response.redirected ? String(response.url) : "";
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
  wp_fetch_error__deps: ["$wpTransfers", "$wpNewString"],
  wp_fetch_error: function (id) {
    const t = wpTransfers[id];
    return t.error ? wpNewString(t.error) : 0;
  },

  // The address the answer came from when the browser followed redirects to it; 0 when it
  // came from the address asked for. In memory the caller frees.
  wp_fetch_final_url__deps: ["$wpTransfers", "$wpNewString"],
  wp_fetch_final_url: function (id) {
    const t = wpTransfers[id];
    return t.finalUrl ? wpNewString(t.finalUrl) : 0;
  },

  // "scheme://host:port" of an http(s) address as the browser reads it (default port told,
  // host in lower case), in memory the caller frees; 0 for anything else.
  wp_url_origin__deps: ["$wpNewString"],
  wp_url_origin: function (url) {
    let u;
    try {
      u = new URL(UTF8ToString(url));
    } catch (err) {
      return 0;
    }
    if (u.protocol !== "http:" && u.protocol !== "https:") return 0;
    const port = u.port || (u.protocol === "https:" ? "443" : "80");
    return wpNewString(u.protocol.slice(0, -1) + "://" + u.hostname.toLowerCase() + ":" + port);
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
