// Runs in the game's module before the program starts: the player's files
// live in the browser's storage (IndexedDB), read back before main() and
// written back after each change of them; screenshots stay in memory, as
// the page hands each one to the browser as a download.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // emscripten's HOME, where the settings and the high score go.
  var home = '/home/web_user';
  FS.mount(IDBFS, {}, home);
  ENV['XDG_PICTURES_DIR'] = '/tmp/pictures';
  // The game's keys are read on its picture alone, so the page's own
  // controls (and the browser's keys elsewhere) work as ever.
  ENV['SDL_EMSCRIPTEN_KEYBOARD_ELEMENT'] = '#canvas';
  // The browser's language is the player's locale: "ja-JP" becomes "ja_JP.UTF-8".
  var language = (navigator.language || 'en').replace('-', '_');
  ENV['LANG'] = language + '.UTF-8';
  addRunDependency('zd-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('zephyrdash: cannot read the saved settings and high score: ' + error);
    removeRunDependency('zd-storage');
  });
});

// Dialogs and message boxes as HTML over the page, at the places the
// desktop lays them out. The player's answer waits here until the
// program's dialog loop takes it: a control's index, or -1 for the close
// box, -2 for Enter, -3 for Esc (-100: none yet).
Module['zdDialogPage'] = (function () {
  var KINDS = ['push', 'radio', 'group', 'static'];
  var NO_ANSWER = -100;
  var overlay = null, box = null, answer = NO_ANSWER, focusBefore = null;
  function element(tag, className, parent) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    parent.appendChild(e);
    return e;
  }
  function place(e, left, top, right, bottom) {
    e.style.left = left + 'px';
    e.style.top = top + 'px';
    e.style.width = (right - left) + 'px';
    e.style.height = (bottom - top) + 'px';
  }
  return {
    open: function (caption, width, height, font) {
      this.close();
      answer = NO_ANSWER;
      overlay = element('div', 'zd-dialog-overlay', document.body);
      box = element('form', 'zd-dialog', overlay);
      box.setAttribute('role', 'dialog');
      box.style.width = width + 'px';
      box.style.height = height + 'px';
      box.style.font = font;
      var bar = element('div', 'zd-dialog-caption', box);
      bar.textContent = caption;
      var close = element('button', 'zd-dialog-close', box);
      close.type = 'button';
      close.textContent = '\u00d7';
      close.setAttribute('aria-label', 'Close');
      close.onclick = function () { answer = -1; };
      box.onsubmit = function (event) { event.preventDefault(); answer = -2; };
      box.onkeydown = function (event) {
        event.stopPropagation();
        if (event.key === 'Escape') answer = -3;
      };
      box.onkeyup = function (event) { event.stopPropagation(); };
    },
    add: function (index, kind, text, left, top, right, bottom, checked) {
      var name = KINDS[kind], e;
      if (name === 'push') {
        e = element('button', 'zd-dialog-push', box);
        e.type = 'button';
        e.textContent = text;
        e.onclick = function () { answer = index; };
      } else if (name === 'radio') {
        e = element('label', 'zd-dialog-radio', box);
        var input = element('input', '', e);
        input.type = 'radio';
        input.name = 'zd-choice';
        input.checked = checked;
        input.onchange = function () { answer = index; };
        e.appendChild(document.createTextNode(text));
      } else {
        e = element(name === 'group' ? 'fieldset' : 'div', 'zd-dialog-' + name, box);
        if (name === 'group') element('legend', '', e).textContent = text;
        else e.textContent = text;
      }
      place(e, left, top, right, bottom);
    },
    show: function () {
      focusBefore = document.activeElement;
      var first = box.querySelector('.zd-dialog-push') || box.querySelector('input');
      if (first) first.focus();
    },
    close: function () {
      if (overlay) overlay.remove();
      overlay = box = null;
      if (focusBefore && focusBefore.focus) focusBefore.focus();
      focusBefore = null;
    },
    take: function () {
      var taken = answer;
      answer = NO_ANSWER;
      return taken;
    },
  };
})();
