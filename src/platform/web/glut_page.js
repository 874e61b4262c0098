// The page's side of the web GLUT and its WebGL: what the HTML5 API does
// not reach.
mergeInto(LibraryManager.library, {
  // The program's exit() unwinds as an ExitStatus; caught here, it ends the
  // walk-through instead of escaping from the browser's event handler.
  runProgramCallback: function(callback, context, status) {
    try {
      {{{ makeDynCall('vi', 'callback') }}}(context);
      return 0;
    } catch (e) {
      if (e instanceof ExitStatus) {
        {{{ makeSetValue('status', '0', 'e.status', 'i32') }}};
        return 1;
      }
      throw e;
    }
  },

  setPageTitle: function(title) {
    document.title = UTF8ToString(title);
  },

  // A browser with WebGL turned off may not even name its context.
  browserHasWebgl: function() {
    return typeof WebGLRenderingContext === 'function';
  },

  // What the window sets up on the page while the program runs; all of it
  // goes when the program ends, and the page is an ordinary page again.
  $canvasWindow: {
    canvas: null,
    observer: null,
    // A media query of the screen's pixel ratio as it is, and its listener:
    // the query stops matching when the ratio changes.
    ratioQuery: null,
    ratioChanged: null,
    // The canvas's top-left corner in the viewport, read again only once a
    // resize or a scroll may have moved it.
    origin: null,
  },
  $keepMenuAway: function(event) {
    event.preventDefault();
  },
  $forgetCanvasOrigin__deps: ['$canvasWindow'],
  $forgetCanvasOrigin: function() {
    canvasWindow.origin = null;
  },

  // The canvas fills its frame, which the user resizes by its corner; a
  // right-button press or a touch on it belongs to the walk-through, not to
  // a menu or to scrolling.
  prepareCanvas__deps: ['$canvasWindow', '$keepMenuAway', '$forgetCanvasOrigin'],
  prepareCanvas: function(width, height) {
    var canvas = canvasWindow.canvas = document.getElementById('canvas');
    canvas.parentElement.style.width = width + 'px';
    canvas.parentElement.style.height = height + 'px';
    canvas.style.touchAction = 'none';
    canvas.addEventListener('contextmenu', keepMenuAway);
    addEventListener('scroll', forgetCanvasOrigin, {capture: true, passive: true});
    addEventListener('resize', forgetCanvasOrigin);
  },

  canvasOrigin__deps: ['$canvasWindow'],
  canvasOrigin: function(left, top) {
    if (!canvasWindow.origin) {
      canvasWindow.origin = canvasWindow.canvas.getBoundingClientRect();
    }
    {{{ makeSetValue('left', '0', 'canvasWindow.origin.left', 'double') }}};
    {{{ makeSetValue('top', '0', 'canvasWindow.origin.top', 'double') }}};
  },

  $watchPixelRatio__deps: ['$canvasWindow'],
  $watchPixelRatio: function(changed) {
    canvasWindow.ratioQuery = matchMedia('(resolution: ' + devicePixelRatio + 'dppx)');
    canvasWindow.ratioChanged = function() {
      canvasWindow.ratioQuery.removeEventListener('change', canvasWindow.ratioChanged);
      watchPixelRatio(changed);
      changed();
    };
    canvasWindow.ratioQuery.addEventListener('change', canvasWindow.ratioChanged);
  },

  // The drawing buffer, in device pixels, changes with the canvas's size on
  // the page and with the ratio of device pixels to CSS pixels (the
  // browser's zoom, a screen of another density). The canvas is observed in
  // device pixels where the engine can; the ratio is watched in every engine,
  // for where it cannot and for a ratio that an engine changes without a
  // new size in device pixels to observe (Chromium's emulated screens).
  observeCanvasSize__deps: ['$canvasWindow', '$forgetCanvasOrigin', '$watchPixelRatio'],
  observeCanvasSize: function(resized) {
    var changed = function() {
      forgetCanvasOrigin();
      {{{ makeDynCall('v', 'resized') }}}();
    };
    canvasWindow.observer = new ResizeObserver(changed);
    try {
      canvasWindow.observer.observe(canvasWindow.canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      canvasWindow.observer.observe(canvasWindow.canvas);
    }
    watchPixelRatio(changed);
  },

  // `needs`, when not null, names what the browser lacks for the program to
  // run: the page says so in the canvas's place.
  announceProgramEnd__deps: ['$canvasWindow', '$keepMenuAway', '$forgetCanvasOrigin'],
  announceProgramEnd: function(status, needs) {
    var canvas = document.getElementById('canvas');
    if (canvasWindow.observer) {
      canvasWindow.observer.disconnect();
    }
    if (canvasWindow.ratioQuery) {
      canvasWindow.ratioQuery.removeEventListener('change', canvasWindow.ratioChanged);
    }
    removeEventListener('scroll', forgetCanvasOrigin, {capture: true});
    removeEventListener('resize', forgetCanvasOrigin);
    canvas.removeEventListener('contextmenu', keepMenuAway);
    canvas.style.touchAction = '';
    canvas.dispatchEvent(new CustomEvent('programexit',
        {detail: {status: status, needs: needs ? UTF8ToString(needs) : undefined}}));
  },
});
