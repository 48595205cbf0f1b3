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
  page_audio_coming: function () {
    return Module.page.audioComing() ? 1 : 0;
  },
  page_input_asked: function (number) {
    Module.page.inputAsked(number !== 0);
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
  page_constants: function (enterKey, backspaceKey, skipAheadRequest,
    quitRequest, readoutRequest, hintRequest, typeAheadKeys, pastedKeys, textBytes) {
    Module.page.constants = {
      enterKey: enterKey,
      backspaceKey: backspaceKey,
      skipAheadRequest: skipAheadRequest,
      quitRequest: quitRequest,
      readoutRequest: readoutRequest,
      hintRequest: hintRequest,
      typeAheadKeys: typeAheadKeys,
      pastedKeys: pastedKeys,
      textBytes: textBytes,
    };
  },
  // The module is built without a file system: every write of the C library comes here.
  // Standard output goes to the page byte by byte (Module.stdout), so that an open line such
  // as a question shows before its end; standard error a line at a time (Module.printErr).
  // No other file is ever open.
  $pageErrorLine: [],
  fd_write__deps: ['$pageErrorLine'],
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var from = HEAPU32[(iov >> 2) + 2 * i];
      var length = HEAPU32[(iov >> 2) + 2 * i + 1];
      for (var j = 0; j < length; j++) {
        var byte = HEAPU8[from + j];
        if (fd === 1) {
          Module.stdout(byte);
        } else if (byte !== 10) {
          pageErrorLine.push(byte);
        } else {
          Module.printErr(UTF8ArrayToString(pageErrorLine, 0));
          pageErrorLine.length = 0;
        }
      }
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },
});
