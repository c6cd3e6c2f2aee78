// The page's side of the game's browser back-ends (engine/*/web/), linked with
// --js-library. The platform's are declared in engine/platform/internal/WebPage.h,
// the page loop's in engine/app/web/WebRun.cpp.
mergeInto(LibraryManager.library, {
  // HTTP through fetch, with the libcurl back-end's limits. Kinds as FetchOutcome::Kind
  // numbers them: 0 answered, 1 failed, 2 timed out, 3 too large, 4 aborted, 5 redirect
  // not followed. The body is read here so the cap stops it early; strings and bytes
  // are handed over in memory the game frees.
  snout_fetch_start: function (id, url, headers, timeoutMs, maxBytes, follow) {
    var fetches = Module.snoutFetches || (Module.snoutFetches = new Map());
    var ctl = new AbortController();
    var entry = { ctl: ctl, timedOut: false, aborted: false };
    fetches.set(id, entry);
    var timer = setTimeout(function () {
      entry.timedOut = true;
      ctl.abort();
    }, timeoutMs);
    var init = {
      method: 'GET',
      signal: ctl.signal,
      redirect: follow ? 'follow' : 'manual',
      credentials: 'omit',
      cache: 'no-store',
      headers: {},
    };
    UTF8ToString(headers).split('\n').forEach(function (line) {
      var c = line.indexOf(':');
      if (c > 0) init.headers[line.slice(0, c).trim()] = line.slice(c + 1).trim();
    });
    function text(s) {
      var n = lengthBytesUTF8(s) + 1;
      var p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    }
    var done = false;
    function finish(kind, status, headerText, body, message) {
      if (done) return;
      done = true;
      clearTimeout(timer);
      fetches.delete(id);
      var bp = 0;
      var bn = body ? body.length : 0;
      if (bn > 0) {
        bp = _malloc(bn);
        HEAPU8.set(body, bp);
      }
      _snout_fetch_finished(id, kind, status, text(headerText), bp, bn, text(message));
    }
    function failure() {
      return entry.timedOut ? 2 : entry.aborted ? 4 : 1;
    }
    function reason(e) {
      return String((e && e.message) || e);
    }
    (async function () {
      var res;
      try {
        res = await fetch(UTF8ToString(url), init);
      } catch (e) {
        return finish(failure(), 0, '', null, reason(e));
      }
      if (res.type === 'opaqueredirect') return finish(5, 0, '', null, '');
      var headerText = '';
      res.headers.forEach(function (v, k) {
        headerText += k + ': ' + v + '\n';
      });
      if (Number(res.headers.get('content-length')) > maxBytes) {
        ctl.abort();
        return finish(3, res.status, headerText, null, '');
      }
      var chunks = [];
      var total = 0;
      try {
        var reader = res.body ? res.body.getReader() : null;
        while (reader) {
          var step = await reader.read();
          if (step.done) break;
          total += step.value.length;
          if (total > maxBytes) {
            ctl.abort();
            return finish(3, res.status, headerText, null, '');
          }
          chunks.push(step.value);
        }
      } catch (e) {
        return finish(failure(), res.status, '', null, reason(e));
      }
      var body = new Uint8Array(total);
      var at = 0;
      chunks.forEach(function (c) {
        body.set(c, at);
        at += c.length;
      });
      finish(0, res.status, headerText, body, '');
    })();
  },

  snout_fetch_abort: function (id) {
    var entry = Module.snoutFetches && Module.snoutFetches.get(id);
    if (entry) {
      entry.aborted = true;
      entry.ctl.abort();
    }
  },

  // A link in a new tab that cannot reach back into the game's page.
  snout_open_tab: function (url) {
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    w.opener = null;
    return 1;
  },

  snout_online: function () {
    return typeof navigator === 'undefined' || navigator.onLine ? 1 : 0;
  },

  // web/pre.js copies the data folder to the browser's storage.
  snout_sync_data_folder: function () {
    if (typeof Module.snoutSyncDataFolder === 'function') Module.snoutSyncDataFolder();
  },

  snout_page_hidden: function () {
    return typeof document !== 'undefined' && document.visibilityState === 'hidden' ? 1 : 0;
  },

  // What the page shows or measures: the first drawn frame, the end of the game.
  snout_page_first_frame: function () {
    if (typeof Module.snoutFirstFrame === 'function') Module.snoutFirstFrame();
  },

  snout_page_ended: function () {
    if (typeof Module.snoutEnded === 'function') Module.snoutEnded();
  },
});
