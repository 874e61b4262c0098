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

  // The canvas fills its frame, which the user resizes by its corner; a
  // right-button press on it belongs to the walk-through, not to a menu.
  prepareCanvas: function(width, height) {
    var canvas = document.getElementById('canvas');
    canvas.parentElement.style.width = width + 'px';
    canvas.parentElement.style.height = height + 'px';
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  },

  canvasOrigin: function(left, top) {
    var rect = document.getElementById('canvas').getBoundingClientRect();
    {{{ makeSetValue('left', '0', 'rect.left', 'double') }}};
    {{{ makeSetValue('top', '0', 'rect.top', 'double') }}};
  },

  $canvasObserver: null,
  observeCanvasSize__deps: ['$canvasObserver'],
  observeCanvasSize: function(resized) {
    var canvas = document.getElementById('canvas');
    canvasObserver = new ResizeObserver(function() {
      {{{ makeDynCall('v', 'resized') }}}();
    });
    canvasObserver.observe(canvas);
  },

  // `needs`, when not null, names what the browser lacks for the program to
  // run: the page says so in the canvas's place.
  announceProgramEnd__deps: ['$canvasObserver'],
  announceProgramEnd: function(status, needs) {
    if (canvasObserver) {
      canvasObserver.disconnect();
    }
    document.getElementById('canvas').dispatchEvent(new CustomEvent('programexit',
        {detail: {status: status, needs: needs ? UTF8ToString(needs) : undefined}}));
  },
});
