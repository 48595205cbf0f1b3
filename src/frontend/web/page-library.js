// The functions the WebAssembly module imports (declared in Page.h). They hand over to the
// page's script, Module.page (page.js), which owns the canvas, the keys and the sound.
mergeInto(LibraryManager.library, {
  page_await_start: function () {
    Asyncify.handleSleep(function (wakeUp) {
      Module.page.awaitStart(wakeUp);
    });
  },
  page_now: function () {
    return performance.now();
  },
  page_wait: function (deadline, untilKey, screenShown) {
    Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(deadline, untilKey !== 0, screenShown !== 0, wakeUp);
    });
  },
  page_take_key: function () {
    return Module.page.takeKey();
  },
  page_any_key: function () {
    return Module.page.anyKey ? 1 : 0;
  },
  page_take_request: function () {
    return Module.page.takeRequest();
  },
  page_request_waiting: function () {
    return Module.page.requests.length > 0 ? 1 : 0;
  },
  page_forget_keys: function () {
    Module.page.forgetKeys();
  },
  page_present: function (rgb, width, height) {
    Module.page.present(HEAPU8.subarray(rgb, rgb + width * height * 3), width, height);
  },
  page_cursor: function (x, y, width, height, colour, visible, lit) {
    Module.page.cursor(x, y, width, height, colour >>> 0, visible !== 0, lit !== 0);
  },
  page_sound: function (start, length, hertz) {
    Module.page.sound(start, length, hertz);
  },
  page_silence: function (from) {
    Module.page.silence(from);
  },
  page_dump_moment: function () {
    Module.page.dumpMoment();
  },
  page_run_ended: function () {
    Module.page.runEnded();
  },
  page_run_begins: function () {
    Module.page.runBegins();
  },
  page_constants: function (enterKey, backspaceKey, untypableKey, skipAheadRequest,
    quitRequest, readoutRequest, hintRequest, typeAheadKeys, pastedKeys) {
    Module.page.constants = {
      enterKey: enterKey,
      backspaceKey: backspaceKey,
      untypableKey: untypableKey,
      skipAheadRequest: skipAheadRequest,
      quitRequest: quitRequest,
      readoutRequest: readoutRequest,
      hintRequest: hintRequest,
      typeAheadKeys: typeAheadKeys,
      pastedKeys: pastedKeys,
    };
  },
});
