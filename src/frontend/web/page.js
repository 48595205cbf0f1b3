// The page around the game: the canvas and its sharp scaling, the cursor over it, the keys
// with their type-ahead (a phone's keyboard too), Web Audio for the speaker, the transcript
// region for screen readers, and the options of the page's address. The module's imports
// (page-library.js) call into Module.page; what a key or a text types, what a question asks
// for and which tones wait for the audio are the program's to say.
(function () {
  'use strict';

  var volume = 0.06; // the square wave is loud: a gentle level
  var audioLead = 0.012; // s: a tone queued just now still starts whole
  var audioResync = 0.02; // s: drift between the two clocks that is put right
  var audioRest = 1000; // ms without a tone after which the audio device is let go
  var transcriptLines = 2000;
  // Where the game's message line begins on its screen: text row 23 of 25. The Text view that
  // lies over the picture ends above it.
  var messageLineTop = (23 - 1) / 25;
  // The page's layout for a screen higher than wide, as index.html's style has it.
  var upright = window.matchMedia('(max-aspect-ratio: 1/1)');
  // The controls that make the player's requests, by the name of the request's code.
  var requestButtons = { skip: 'skipAheadRequest', position: 'readoutRequest', quit: 'quitRequest' };
  var muteStore = 'ttt3d-mute';

  var params = new URLSearchParams(window.location.search);
  var testing = params.has('test');

  var page = {
    anyKey: false,
    requests: [],
    // Times on the page's clock, from the opening of the page, for measurements.
    readyAt: null,
    startedAt: null,
    firstFrameAt: null,
    test: testing ? { sound: [], dumps: 0, waiting: false, snapshots: {}, runs: 0 } : null,
    // The program's key codes, request codes and type-ahead (page_constants), given before
    // the player can start.
    constants: null,
  };
  Module.page = page;

  var element = function (id) {
    return document.getElementById(id);
  };
  var screen, screenContext, view, viewContext, cursorElement, messageElement, transcript;
  var field;
  var images = {};
  var layout = null;
  var started = false;

  // ---- Messages and transcript ---------------------------------------------------------

  // Before the start, a message stands where the start would.
  function showMessage(text) {
    messageElement.classList.toggle('instead-of-start', !started);
    messageElement.textContent = text;
    messageElement.hidden = text === '';
  }

  // The transcript arrives on standard output a byte at a time: whole lines, and the line
  // of a question up to its answer as the program begins to wait for it.
  var decoder = new TextDecoder();
  var openLine = { bytes: [], shown: 0, element: null, text: '' };

  function showLatestLine() {
    if (!transcript.classList.contains('hidden')) {
      transcript.scrollTop = transcript.scrollHeight;
    }
  }

  // What the open line holds beyond what the region shows goes onto the line's element as a
  // text of its own: a screen reader reads what is added, so the answer that completes a
  // question is read without the question again.
  function openLineElement() {
    if (openLine.element === null) {
      openLine.element = document.createElement('div');
      transcript.appendChild(openLine.element);
      while (transcript.childNodes.length > transcriptLines) {
        transcript.removeChild(transcript.firstChild);
      }
    }
    return openLine.element;
  }

  function showOpenLine() {
    var line = openLine;
    if (line.shown === line.bytes.length) {
      return;
    }
    var added = decoder.decode(new Uint8Array(line.bytes.slice(line.shown)), { stream: true });
    openLineElement().appendChild(document.createTextNode(added));
    line.text += added;
    line.shown = line.bytes.length;
    showLatestLine();
  }

  var lineEnd = 10;

  Module.stdout = function (byte) {
    if (byte !== lineEnd) {
      openLine.bytes.push(byte);
      return;
    }
    showOpenLine();
    openLineElement();
    openLine = { bytes: [], shown: 0, element: null, text: '' };
  };
  Module.printErr = function (line) {
    console.error(line);
    showMessage(line);
  };
  Module.onAbort = function (what) {
    showMessage('The game stopped: ' + what);
  };

  // ---- Picture ---------------------------------------------------------------------------

  // The window's layout, computed by the program (ttt3d_page_layout): the largest 4:3
  // rectangle, centred, and in it the largest whole multiples of the native size, enlarged
  // nearest-neighbour; only the rest is filtered.
  function layoutPicture(drawableWidth, drawableHeight, nativeWidth, nativeHeight) {
    var at =
      Module._ttt3d_page_layout(drawableWidth, drawableHeight, nativeWidth, nativeHeight) >> 2;
    return {
      x: HEAP32[at],
      y: HEAP32[at + 1],
      width: HEAP32[at + 2],
      height: HEAP32[at + 3],
      factorX: HEAP32[at + 4],
      factorY: HEAP32[at + 5],
    };
  }

  // Before the module is ready there is no layout and nothing to show.
  function drawView() {
    if (!ready) {
      return;
    }
    var stage = element('stage');
    var ratio = window.devicePixelRatio || 1;
    var drawableWidth = Math.round(stage.clientWidth * ratio);
    var drawableHeight = Math.round(stage.clientHeight * ratio);
    layout = layoutPicture(drawableWidth, drawableHeight, screen.width, screen.height);
    var width = layout.factorX * screen.width;
    var height = layout.factorY * screen.height;
    if (view.width !== width || view.height !== height) {
      view.width = width;
      view.height = height;
    }
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(screen, 0, 0, width, height);
    view.style.left = layout.x / ratio + 'px';
    view.style.top = layout.y / ratio + 'px';
    view.style.width = layout.width / ratio + 'px';
    view.style.height = layout.height / ratio + 'px';
    placeCursor();
    keepTextViewOffTheMessageLine();
  }

  // Beside the picture, the Text view lies over its top and ends above its message line, where
  // the question and the game's answers stand; below the picture it has a row of its own.
  function keepTextViewOffTheMessageLine() {
    if (upright.matches || layout === null) {
      transcript.style.maxHeight = '';
      return;
    }
    if (transcript.classList.contains('hidden')) {
      return; // laid out when it opens
    }
    var ratio = window.devicePixelRatio || 1;
    var lineTop = (layout.y + layout.height * messageLineTop) / ratio;
    var margin = parseFloat(window.getComputedStyle(transcript).marginTop) || 0;
    transcript.style.maxHeight = Math.max(0, lineTop - 2 * margin) + 'px';
  }

  // The image that a picture of this width is copied into, opaque; its colours are the
  // picture's.
  function imageFor(width, height) {
    var image = images[width];
    if (!image) {
      image = images[width] = screenContext.createImageData(width, height);
      // Opaque black in one fill of whole pixels, in the machine's own byte order.
      var opaque = new Uint32Array(new Uint8Array([0, 0, 0, 255]).buffer)[0];
      new Uint32Array(image.data.buffer).fill(opaque);
    }
    return image;
  }

  page.present = function (rgb, width, height) {
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
    }
    var data = imageFor(width, height).data;
    for (var from = 0, to = 0; from < rgb.length; from += 3, to += 4) {
      data[to] = rgb[from];
      data[to + 1] = rgb[from + 1];
      data[to + 2] = rgb[from + 2];
    }
    screenContext.putImageData(images[width], 0, 0);
    drawView();
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
    }
    openAudioAfterPaint();
  };

  var cursorState = { x: 0, y: 0, width: 0, height: 0, colour: 0, visible: false, lit: true };

  // The steps of the blink come from the program, each a change of opacity: a CSS animation
  // would have Chromium draw every frame, which costs a waiting page a few per cent of a core.
  function placeCursor() {
    var ratio = window.devicePixelRatio || 1;
    if (!cursorState.visible || layout === null) {
      cursorElement.hidden = true;
      return;
    }
    var pixelWidth = layout.width / ratio / screen.width;
    var lineHeight = layout.height / ratio / screen.height;
    cursorElement.style.left = layout.x / ratio + cursorState.x * pixelWidth + 'px';
    cursorElement.style.top = layout.y / ratio + cursorState.y * lineHeight + 'px';
    cursorElement.style.width = cursorState.width * pixelWidth + 'px';
    cursorElement.style.height = cursorState.height * lineHeight + 'px';
    cursorElement.style.background = '#' + ('00000' + cursorState.colour.toString(16)).slice(-6);
    cursorElement.style.opacity = cursorState.lit ? '' : '0';
    cursorElement.hidden = false;
  }

  page.cursor = function (x, y, width, height, colour, visible, lit) {
    var s = cursorState;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.colour = colour;
    s.visible = visible;
    s.lit = lit;
    placeCursor();
  };

  // ---- Waiting ---------------------------------------------------------------------------

  var waiter = null;

  function wake() {
    if (waiter === null) {
      return;
    }
    var w = waiter;
    waiter = null;
    clearTimeout(w.timer);
    if (page.test) {
      page.test.waiting = false;
    }
    w.wakeUp();
  }

  // A test compares the canvas at each moment a headless run would dump the screen: the first
  // wait after it with the screen shown.
  function snapshot() {
    var t = page.test;
    if (t.snapshots[t.dumps] !== undefined) {
      return;
    }
    var rgba = screenContext.getImageData(0, 0, screen.width, screen.height).data;
    var text = '';
    for (var i = 0; i < rgba.length; i += 4) {
      text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    t.snapshots[t.dumps] = { width: screen.width, rgb: btoa(text) };
  }

  page.wait = function (deadline, untilKey, screenShown, wakeUp) {
    showOpenLine();
    waiter = { wakeUp: wakeUp, untilKey: untilKey, timer: null };
    if (isFinite(deadline)) {
      waiter.timer = setTimeout(wake, Math.max(0, deadline - performance.now()));
    }
    if (page.test && screenShown) {
      snapshot();
      page.test.waiting = untilKey;
    }
  };

  function keyArrived() {
    if (waiter !== null && waiter.untilKey) {
      wake();
    }
  }

  // Escape, Ctrl+Q and F2 are the player's requests; they wake any wait.
  function requested(request) {
    page.requests.push(request);
    page.anyKey = true;
    wake();
  }

  // ---- Keys ------------------------------------------------------------------------------

  var keys = [];

  function typed(code, room) {
    if (keys.length < room) {
      keys.push(code);
    }
  }

  page.takeKey = function () {
    return keys.length > 0 ? keys.shift() : -1;
  };
  page.takeRequest = function () {
    return page.requests.length > 0 ? page.requests.shift() : 0;
  };
  page.forgetKeys = function () {
    keys.length = 0;
    page.requests.length = 0;
    page.anyKey = false;
  };

  // Types the keys that the program's rule gives the text, typed on a keyboard
  // (ttt3d_page_typed) or pasted (ttt3d_page_pasted), while `room` keys may wait: the text goes
  // to the program in pieces that fit its room for text.
  var encoder = new TextEncoder();

  function typeText(text, rule, room) {
    var at = Module._ttt3d_page_text();
    var into = HEAPU8.subarray(at, at + page.constants.textBytes);
    for (var piece = 0; text.length > 0 && keys.length < room; ++piece) {
      var done = encoder.encodeInto(text, into);
      text = text.slice(done.read);
      var codes = rule(done.written, piece > 0 ? 1 : 0) >> 2;
      for (var i = 1; i <= HEAP32[codes]; ++i) {
        typed(HEAP32[codes + i], room);
      }
    }
  }

  function paste(text) {
    typeText(text, Module._ttt3d_page_pasted, page.constants.pastedKeys);
    page.anyKey = true;
    keyArrived();
  }

  var modifierKeys = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock',
    'ScrollLock', 'OS', 'Dead', 'Compose', 'Unidentified'];

  // Space and Enter on a focused control press it, as the browser does; the game gets no key.
  function pressesControl(event) {
    var target = event.target;
    return (event.key === ' ' || event.key === 'Enter') && !event.ctrlKey && !event.altKey &&
      !event.metaKey && target instanceof HTMLButtonElement && target.closest('#controls') !== null;
  }

  // Tab goes from the picture (the field it types into) through the controls and back.
  function wrapFocus(event) {
    var controls = document.querySelectorAll('#controls button');
    var last = controls[controls.length - 1];
    if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      focusField();
    } else if (event.shiftKey && document.activeElement === field) {
      event.preventDefault();
      last.focus();
    }
  }

  var tabbing = false; // the focus moves by the keyboard's Tab

  function onKeyDown(event) {
    tabbing = event.key === 'Tab';
    if (pressesControl(event)) {
      return;
    }
    if (!started) {
      if (modifierKeys.indexOf(event.key) < 0) {
        event.preventDefault();
        start();
      }
      return;
    }
    if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    if (event.key === 'Escape') {
      event.preventDefault();
      requested(page.constants.skipAheadRequest);
      return;
    }
    if (event.key === 'F2') {
      event.preventDefault();
      requested(page.constants.readoutRequest);
      return;
    }
    if (event.key === 'F3') {
      event.preventDefault();
      requested(page.constants.hintRequest);
      return;
    }
    if (event.ctrlKey && !event.altKey && (event.key === 'q' || event.key === 'Q')) {
      event.preventDefault();
      requested(page.constants.quitRequest);
      return;
    }
    if (event.key === 'Tab') {
      wrapFocus(event);
      return;
    }
    if (event.ctrlKey || event.metaKey) {
      return; // the browser's own (Ctrl+V arrives as a paste)
    }
    if (modifierKeys.indexOf(event.key) >= 0) {
      return;
    }
    page.anyKey = true;
    var room = page.constants.typeAheadKeys;
    if (event.key === 'Enter') {
      typed(page.constants.enterKey, room);
    } else if (event.key === 'Backspace') {
      typed(page.constants.backspaceKey, room);
    } else if (Array.from(event.key).length === 1) {
      // One character; beyond ASCII (é, ü) the machine cannot type it and beeps.
      typeText(event.key, Module._ttt3d_page_typed, room);
    } else if (event.key.indexOf('F') === 0) {
      return; // leave the browser's function keys alone
    }
    event.preventDefault();
    keyArrived();
  }

  // ---- A phone's keyboard -----------------------------------------------------------------

  // A touch screen types into the focused field, whose text follows the line being typed
  // after a blank of its own, so that Backspace always has something to take: each change
  // types the keys that make the old text the new one (a keyboard's corrections too).
  var fieldBase = ' ';
  var fieldText = fieldBase;

  function clearField() {
    field.value = fieldBase;
    fieldText = fieldBase;
  }

  function fieldChanged() {
    var text = field.value;
    if (!started) {
      clearField();
      return;
    }
    var same = 0;
    while (same < text.length && same < fieldText.length && text[same] === fieldText[same]) {
      ++same;
    }
    var room = page.constants.typeAheadKeys;
    for (var gone = same; gone < fieldText.length; ++gone) {
      typed(page.constants.backspaceKey, room);
    }
    typeText(text.slice(same), Module._ttt3d_page_typed, room);
    fieldText = text;
    if (text.indexOf(fieldBase) !== 0) {
      clearField();
    }
    page.anyKey = true;
    keyArrived();
  }

  // The program asks for a line of input: a phone shows its digits for a number.
  page.inputAsked = function (number) {
    field.inputMode = number ? 'numeric' : 'text';
  };

  // A keyboard that lies over the page, where the browser keeps the page's size (Safari),
  // leaves less of it seen: the page fits into what is seen, so that the line being typed
  // stays in sight. A zoom is no such change.
  function fitSeenHeight() {
    var seen = window.visualViewport;
    document.documentElement.style.setProperty('--seen-height', seen.height * seen.scale + 'px');
    drawView();
  }

  // Within the tap, so that a phone brings up its keyboard.
  function focusField() {
    field.focus({ preventScroll: true });
  }

  // ---- Sound -----------------------------------------------------------------------------

  var audio = null;
  var audioWanted = false; // the game runs: its audio context comes after its first frame
  var audioComing = false;
  var audioTried = false; // the context was made, or could not be
  var master = null;
  var offset = null; // audio time minus page time, in s
  var tones = [];
  var muted = false;
  var restTimer = null;

  // A running audio context costs a few per cent of a core even when silent: it rests when
  // nothing is to sound, and wakes with the next tone (which its clock then schedules anew).
  function restAudioLater() {
    clearTimeout(restTimer);
    var last = tones.reduce(function (end, tone) {
      return Math.max(end, tone.end);
    }, audio.currentTime);
    restTimer = setTimeout(function () {
      restTimer = null;
      if (tones.length === 0 && audio.state === 'running') {
        audio.suspend().catch(function () {});
      }
    }, (last - audio.currentTime) * 1000 + audioRest);
  }

  // The audio time of a page time; KEEP holds the offset as it stands.
  function audioTime(pageMs, keep) {
    var now = audio.currentTime;
    var current = now - performance.now() / 1000 + audioLead;
    var busy = tones.some(function (tone) {
      return tone.end > now;
    });
    if (offset === null || (!keep && !busy && Math.abs(current - offset) > audioResync)) {
      offset = current;
    }
    return Math.max(now, pageMs / 1000 + offset);
  }

  // The tones the program gives the page to play, as they are asked for or, when they came
  // before the audio context, as it opens (keepOffset).
  function playTone(start, length, hertz, keepOffset) {
    if (page.test) {
      page.test.sound.push(['tone', start, length, hertz]);
    }
    if (muted || length <= 0 || audio === null) {
      return;
    }
    queueTone(start, length, hertz, keepOffset);
  }

  page.sound = function (start, length, hertz) {
    playTone(start, length, hertz, false);
  };

  page.audioComing = function () {
    return audioWanted && !audioTried;
  };

  function queueTone(start, length, hertz, keepOffset) {
    if (audio.state === 'suspended') {
      audio.resume().catch(function () {});
    }
    var when = audioTime(start, keepOffset);
    var oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hertz;
    oscillator.connect(master);
    var tone = { oscillator: oscillator, start: when, end: when + length / 1000 };
    oscillator.onended = function () {
      oscillator.disconnect();
      var at = tones.indexOf(tone);
      if (at >= 0) {
        tones.splice(at, 1);
      }
      if (tones.length === 0) {
        restAudioLater();
      }
    };
    oscillator.start(when);
    oscillator.stop(tone.end);
    tones.push(tone);
  }

  function cutTones(cut) {
    tones.forEach(function (tone) {
      if (tone.end > cut) {
        tone.oscillator.stop(Math.max(cut, tone.start));
        tone.end = Math.max(cut, tone.start);
      }
    });
  }

  page.silence = function (from) {
    if (page.test) {
      page.test.sound.push(['silence', from]);
    }
    if (audio !== null && offset !== null) {
      cutTones(Math.max(audio.currentTime, from / 1000 + offset));
    }
  };

  function setMuted(on, remember) {
    muted = on;
    var button = element('mute');
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (on && audio !== null) {
      cutTones(audio.currentTime);
    }
    if (ready) {
      Module._ttt3d_page_mute_changed();
    }
    if (remember) {
      try {
        window.localStorage.setItem(muteStore, on ? '1' : '0');
      } catch (e) {
        // A page without storage forgets the choice; the game is the same.
      }
    }
  }

  function makeAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      return;
    }
    try {
      audio = new Context({ latencyHint: 'interactive' });
      master = audio.createGain();
      master.gain.value = volume;
      master.connect(audio.destination);
      audio.resume().catch(function () {});
    } catch (e) {
      audio = null;
    }
  }

  function openAudio() {
    makeAudio();
    audioTried = true;
    // Three doubles a tone held, after their count; the oldest first.
    var held = Module._ttt3d_page_audio_opened(audio !== null ? 1 : 0) >> 3;
    var count = HEAPF64[held];
    if (audio === null) {
      return;
    }
    if (count > 0) {
      // The tunes asked for meanwhile keep their timing, all of them as late as the first
      // has to be; the clocks come together again after them (audioResync).
      var first = HEAPF64[held + 1];
      offset = audio.currentTime + audioLead - Math.min(first, performance.now()) / 1000;
      for (var i = 0; i < count; ++i) {
        var tone = held + 1 + 3 * i;
        playTone(HEAPF64[tone], HEAPF64[tone + 1], HEAPF64[tone + 2], true);
      }
    }
    restAudioLater();
  }

  // Making the first audio context takes a browser tens of milliseconds: the game's first
  // frame is painted before it, and the tones asked for until then wait for it.
  function openAudioAfterPaint() {
    if (!audioWanted || audio !== null || audioComing) {
      return;
    }
    audioComing = true;
    requestAnimationFrame(function () {
      setTimeout(openAudio, 0);
    });
  }

  // ---- Runs ------------------------------------------------------------------------------

  page.dumpMoment = function () {
    if (page.test) {
      page.test.dumps += 1;
    }
  };
  page.runEnded = function () {
    showMessage('Press a key to play again');
  };
  page.runBegins = function () {
    showMessage('');
    if (page.test) {
      page.test.runs += 1;
    }
  };

  function pageArguments() {
    var args = [];
    if (params.has('pace')) {
      args.push('--pace', params.get('pace'));
    }
    if (params.has('keys')) {
      // The arguments reach the program as C strings, which end at a NUL; the keys format
      // skips a NUL, so leaving them out here types what the bytes would.
      args.push('--keys', params.get('keys').replace(/\0/g, ''));
    }
    return args;
  }

  var ready = false;

  // The program waits here, its options taken, until the player's key or click.
  var startWaiter = null;

  page.awaitStart = function (wakeUp) {
    startWaiter = wakeUp;
    page.readyAt = performance.now();
    element('start').hidden = false;
  };

  function start() {
    if (started || startWaiter === null) {
      return;
    }
    started = true;
    page.startedAt = performance.now();
    element('start').hidden = true;
    audioWanted = true;
    var wakeUp = startWaiter;
    startWaiter = null;
    wakeUp();
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    }
  }

  Module.onRuntimeInitialized = function () {
    Module._ttt3d_page_set_up();
    ready = true;
    // The first frame's image and its way to the view are made while the page waits for the
    // key, after the start is offered: black, as the screen is. A start before then draws
    // its own frame.
    setTimeout(function () {
      if (!started) {
        screenContext.putImageData(imageFor(screen.width, screen.height), 0, 0);
        drawView();
      }
    }, 0);
    element('loading').hidden = true;
    // The options are checked before the start is offered: a bad one is told at once.
    Module.callMain(pageArguments());
  };

  function setUp() {
    screen = element('screen');
    screenContext = screen.getContext('2d');
    view = element('view');
    viewContext = view.getContext('2d');
    cursorElement = element('cursor');
    messageElement = element('message');
    transcript = element('transcript');
    field = element('typing');
    screenContext.fillRect(0, 0, screen.width, screen.height);
    drawView();

    var stored = null;
    try {
      stored = window.localStorage.getItem(muteStore);
    } catch (e) {
      stored = null;
    }
    setMuted(params.has('mute') || stored === '1', false);

    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('pointerdown', function () {
      tabbing = false;
    }, true);
    document.addEventListener('paste', function (event) {
      if (started) {
        event.preventDefault();
        paste((event.clipboardData || window.clipboardData).getData('text'));
      }
    });
    element('start').addEventListener('click', start);
    // The start is on the stage: its tap brings up the keyboard too.
    element('stage').addEventListener('click', focusField);
    clearField();
    field.addEventListener('input', fieldChanged);
    field.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') {
        clearField();
      }
    });
    window.addEventListener('resize', drawView);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', fitSeenHeight);
    }
    // The focus ring on the picture shows where a keyboard's Tab took the focus.
    field.addEventListener('focus', function () {
      element('stage').classList.toggle('keyboard-focus', tabbing);
    });
    field.addEventListener('blur', function () {
      element('stage').classList.remove('keyboard-focus');
    });
    // A click lets go of the control it pressed; a keyboard's press keeps it for the next Tab.
    var pressed = function (event) {
      if (event.detail > 0) {
        event.currentTarget.blur();
      }
    };
    element('fullscreen').addEventListener('click', function (event) {
      pressed(event);
      toggleFullscreen();
    });
    element('hint').addEventListener('click', function (event) {
      event.currentTarget.blur();
      requested(page.constants.hintRequest);
    });
    element('mute').addEventListener('click', function (event) {
      pressed(event);
      setMuted(!muted, true);
    });
    Object.keys(requestButtons).forEach(function (id) {
      var button = element(id);
      // A tap leaves the focus where it is, so that a phone's keyboard stays up.
      button.addEventListener('mousedown', function (event) {
        event.preventDefault();
      });
      button.addEventListener('click', function () {
        if (started) {
          requested(page.constants[requestButtons[id]]);
        }
      });
    });
    // The Text view follows the latest line whenever its size changes: a phone's keyboard
    // that comes up, a turn of the phone.
    if (window.ResizeObserver) {
      new ResizeObserver(showLatestLine).observe(transcript);
    }
    element('textview').addEventListener('click', function (event) {
      pressed(event);
      var hidden = transcript.classList.toggle('hidden');
      keepTextViewOffTheMessageLine();
      event.currentTarget.setAttribute('aria-pressed', hidden ? 'false' : 'true');
      showLatestLine();
    });
  }

  // index.html loads this script after the elements it uses.
  setUp();
})();
