// The page's side of the web front end (see Dom.h): window-like panels,
// controls, canvases and timers for the C++ views. Nothing here decides
// anything of the program: each function shows what it is told, or
// reports what the user did. The numbers of window kinds, control kinds,
// reports and keys are tirelProtocol's, written from web/Protocol.h at
// build time.

mergeInto(LibraryManager.library, {
  $tirel__postset: 'tirel.init();',
  $tirel__deps: ['$tirelProtocol', '$tirelControlMakers'],
  $tirel: {
    windows: [],       // handle - 1: {kind, element, client, reports, ...}
    top: 10,           // the z-index of the window in front
    timers: null,      // handle: {target, due, id}
    nextTimer: 1,
    hiddenAt: null,    // clock time the page was hidden, or null
    hiddenTotal: 0,
    audio: null,
    saver: null,
    menuOpen: null,    // the output window whose menu is open

    init: function() {
      tirel.timers = new Map();
      document.addEventListener('visibilitychange', tirel.visibility);
      const gesture = function(e) {
        // Only an input that lets the page play sound starts it: a
        // modifier key alone or Escape does not, and an AudioContext made
        // then would only be refused.
        if (!tirel.mayPlay(e)) return;
        if (!tirel.audio && typeof AudioContext === 'function') {
          tirel.audio = new AudioContext();
        }
        if (tirel.audio && tirel.audio.state !== 'running') tirel.audio.resume();
        const note = document.getElementById('sound-note');
        if (note) note.hidden = true;
      };
      document.addEventListener('pointerdown', gesture, true);
      // A touch lets the page play sound only when the finger is lifted.
      document.addEventListener('pointerup', gesture, true);
      document.addEventListener('keydown', gesture, true);
      document.addEventListener('keydown', tirel.key, true);
      document.addEventListener('pointerdown', function(e) {
        if (tirel.menuOpen && !tirel.menuOpen.menubar.contains(e.target)) tirel.closeMenu();
      }, true);
      tirel.watchRatio();
      window.addEventListener('resize', function() {
        if (tirel.saver) Module['_web_saver_resized'](tirel.saver.reports);
      });
    },
    mayPlay: function(e) {
      if (navigator.userActivation) return navigator.userActivation.isActive;
      return e.type !== 'keydown' || !['Alt', 'Control', 'Shift', 'Meta', 'AltGraph', 'Escape'].includes(e.key);
    },
    screen: function() { return document.getElementById('screen'); },
    win: function(handle) { return tirel.windows[handle - 1]; },
    report: function(w, event, a, b) {
      if (w && !w.removed) Module['_web_window_report'](w.reports, event, a || 0, b || 0);
    },
    raise: function(w) { w.element.style.zIndex = String(++tirel.top); },

    // The device pixel ratio changes with the browser's zoom, or when the
    // window goes to another monitor.
    watchRatio: function() {
      const query = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
      const changed = function() {
        query.removeEventListener('change', changed);
        tirel.watchRatio();
        for (const w of tirel.windows) tirel.report(w, tirelProtocol.report.ratio);
        if (tirel.saver) Module['_web_saver_resized'](tirel.saver.reports);
      };
      query.addEventListener('change', changed);
    },

    now: function() {
      return (tirel.hiddenAt !== null ? tirel.hiddenAt : performance.now()) - tirel.hiddenTotal;
    },
    arm: function(handle, t, ms) {
      t.id = setTimeout(function() {
        tirel.timers.delete(handle);
        Module['_web_timer_fired'](t.target);
      }, ms);
    },
    // Hidden: every timer held with what is left of its wait, the clock
    // stopped. Shown: the same waits run on.
    visibility: function() {
      if (document.hidden && tirel.hiddenAt === null) {
        tirel.hiddenAt = performance.now();
        for (const t of tirel.timers.values()) clearTimeout(t.id);
      } else if (!document.hidden && tirel.hiddenAt !== null) {
        tirel.hiddenTotal += performance.now() - tirel.hiddenAt;
        tirel.hiddenAt = null;
        const now = tirel.now();
        tirel.timers.forEach(function(t, handle) { tirel.arm(handle, t, Math.max(0, t.due - now)); });
      }
    },

    // A key as the program reads it: [key, character], or null for a key
    // it has no name for. With Alt held, a letter or digit is the one of
    // the key's place, which Alt changes the character of on some systems.
    keyOf: function(e) {
      const keys = tirelProtocol.key;
      const named = {Tab: keys.tab, Escape: keys.escape, ArrowLeft: keys.left, ArrowUp: keys.up,
                     ArrowRight: keys.right, ArrowDown: keys.down}[e.key];
      if (named !== undefined) return [named, 0];
      const place = /^(?:Key|Digit)(.)$/.exec(e.code);
      if (e.altKey && place) return [keys.character, place[1].toLowerCase().codePointAt(0)];
      if (Array.from(e.key).length === 1) return [keys.character, e.key.toLowerCase().codePointAt(0)];
      return null;
    },
    // Every key goes to the window with the menu, wherever the focus is,
    // then to the window it was pressed in; what the program takes, the
    // browser does not see.
    key: function(e) {
      const key = tirel.keyOf(e);
      if (!key) return;
      const modifier = tirelProtocol.modifier;
      const modifiers = (e.altKey ? modifier.alt : 0) | (e.shiftKey ? modifier.shift : 0);
      const active = document.activeElement;
      const focused = tirel.windows.find(function(w) { return !w.removed && w.element.contains(active); });
      const menu = tirel.windows.find(function(w) { return !w.removed && w.menubar; });
      for (const w of new Set([menu, focused])) {
        if (!w || w.removed) continue;
        const control = w === focused ? active.closest('[data-control]') : null;
        const id = control ? Number(control.dataset.control) : -1;
        if (Module['_web_window_key'](w.reports, key[0], key[1], modifiers, id)) {
          e.preventDefault();
          return;
        }
      }
    },
    openMenu: function(w) {
      tirel.menuOpen = w;
      w.dropdown.hidden = false;
      w.menu.classList.add('open');
      w.menu.setAttribute('aria-expanded', 'true');
    },
    closeMenu: function() {
      const w = tirel.menuOpen;
      tirel.menuOpen = null;
      if (w) {
        w.dropdown.hidden = true;
        w.menu.classList.remove('open');
        w.menu.setAttribute('aria-expanded', 'false');
      }
    },
    underlined: function(parent, caption) {
      // "&control": the letter after '&' is the access key.
      const at = caption.indexOf('&');
      if (at < 0) {
        parent.textContent = caption;
        return '';
      }
      parent.append(caption.slice(0, at));
      const u = document.createElement('u');
      u.textContent = caption.charAt(at + 1);
      parent.append(u, caption.slice(at + 2));
      return caption.charAt(at + 1).toUpperCase();
    },
    // An id of its own for an element another names.
    nextId: 1,
    idOf: function(element) {
      if (!element.id) element.id = 'tirel-' + tirel.nextId++;
      return element.id;
    },
    // The items are numbered in the order given (tirelProtocol.menuItem).
    makeMenu: function(w, captions) {
      const bar = document.createElement('div');
      bar.className = 'menubar';
      bar.setAttribute('role', 'menubar');
      const menu = document.createElement('span');
      menu.className = 'menu';
      menu.setAttribute('role', 'menuitem');
      menu.setAttribute('aria-haspopup', 'menu');
      menu.setAttribute('aria-expanded', 'false');
      const key = tirel.underlined(menu, captions[0]);
      if (key) menu.setAttribute('aria-keyshortcuts', 'Alt+' + key);
      const dropdown = document.createElement('div');
      dropdown.className = 'dropdown';
      dropdown.setAttribute('role', 'menu');
      dropdown.setAttribute('aria-labelledby', tirel.idOf(menu));
      menu.setAttribute('aria-controls', tirel.idOf(dropdown));
      dropdown.hidden = true;
      captions.slice(1).forEach(function(caption, i) {
        const item = document.createElement('div');
        item.className = 'item';
        item.setAttribute('role', 'menuitem');
        const itemKey = tirel.underlined(item, caption);
        if (itemKey) item.setAttribute('aria-keyshortcuts', itemKey);
        item.addEventListener('click', function() {
          tirel.closeMenu();
          tirel.report(w, tirelProtocol.report.menu, i);
        });
        dropdown.append(item);
      });
      menu.addEventListener('click', function() {
        if (tirel.menuOpen === w) tirel.closeMenu(); else tirel.openMenu(w);
      });
      bar.append(menu, dropdown);
      w.menubar = bar;
      w.menu = menu;
      w.dropdown = dropdown;
      return bar;
    },
    dragByTitle: function(w, title) {
      title.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 || e.target.closest('.close')) return;
        e.preventDefault();
        const startX = e.clientX - w.element.offsetLeft;
        const startY = e.clientY - w.element.offsetTop;
        title.setPointerCapture(e.pointerId);
        // As a window manager keeps a title bar within reach: never above
        // the page's top.
        const move = function(m) {
          w.element.style.left = (m.clientX - startX) + 'px';
          w.element.style.top = Math.max(0, m.clientY - startY) + 'px';
        };
        const up = function() {
          title.removeEventListener('pointermove', move);
          title.removeEventListener('pointerup', up);
          title.removeEventListener('pointercancel', up);
          tirel.report(w, tirelProtocol.report.moved);
        };
        title.addEventListener('pointermove', move);
        title.addEventListener('pointerup', up);
        title.addEventListener('pointercancel', up);
      });
    },
    // A box or option button shows what the program last told it; the
    // user's click is only reported.
    boxInput: function(w, id, type, className, text, report) {
      const element = document.createElement('label');
      element.className = className;
      const input = document.createElement('input');
      input.type = type;
      input.dataset.focus = '';
      const span = document.createElement('span');
      span.textContent = text;
      element.append(input, span);
      element.dataset.checked = '0';
      input.addEventListener('click', function() {
        const wanted = input.checked;
        input.checked = element.dataset.checked === '1';
        report(wanted);
      });
      return element;
    },
    // A canvas is drawn on through an OffscreenCanvas that it hands its
    // pixels to, on this same thread: the browser sends its frames on
    // without a frame of the page's own (no style, layout, paint or commit
    // of the page for it), which halves what each frame costs the browser.
    // Where there is none, the canvas's own context. Either way the
    // context's `canvas` is what takes the canvas's size in pixels.
    context2d: function(canvas) {
      const target = typeof canvas.transferControlToOffscreen === 'function' ? canvas.transferControlToOffscreen()
                                                                              : canvas;
      return target.getContext('2d', {alpha: false});
    },
    setPixels: function(context, width, height) {
      const pixels = context.canvas;
      if (pixels.width !== width || pixels.height !== height) {
        pixels.width = width;
        pixels.height = height;
      }
    },
    // `on` (a window or the saver) keeps one image over the canvas's bytes
    // in the module's memory, made again only when they move or the memory
    // grows (which lets go of the old view); a put takes its part.
    putImage: function(on, rgba, width, height, x, y, partWidth, partHeight) {
      if (partWidth <= 0 || partHeight <= 0) return;
      let image = on.image;
      if (!image || on.imageAt !== rgba || image.data.buffer !== HEAPU8.buffer || image.width !== width ||
          image.height !== height) {
        image = on.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
        on.imageAt = rgba;
      }
      on.context.putImageData(image, 0, 0, x, y, partWidth, partHeight);
    },
  },

  web_viewport_width__deps: ['$tirel'],
  web_viewport_width: function() { return window.innerWidth; },
  web_viewport_height: function() { return window.innerHeight; },
  web_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },
  web_decimal_point: function(out, size) {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const point = parts.find(function(p) { return p.type === 'decimal'; });
    stringToUTF8(point ? point.value : '.', out, size);
  },

  web_window_make__deps: ['$tirel'],
  web_window_make: function(kind, title, reports) {
    const element = document.createElement('div');
    element.className = 'window ' + tirelProtocol.window[kind];
    const bar = document.createElement('div');
    bar.className = 'title';
    const caption = document.createElement('span');
    caption.textContent = UTF8ToString(title);
    const close = document.createElement('button');
    close.className = 'close';
    close.textContent = '\u00d7';
    close.title = 'Close';
    close.setAttribute('aria-label', 'Close');
    close.tabIndex = -1;
    bar.append(caption, close);
    element.append(bar);
    // To a screen reader the output window is a region, the others are
    // dialogs; each is named by its title bar's caption.
    element.setAttribute('role', tirelProtocol.window[kind] === 'output' ? 'region' : 'dialog');
    element.setAttribute('aria-labelledby', tirel.idOf(caption));
    const w = {kind: kind, element: element, caption: caption, reports: reports, controls: {}, removed: false};
    const client = document.createElement('div');
    client.className = 'client';
    element.append(client);
    w.client = client;
    // Laid out but not shown until the program shows it: its sizes can be
    // read before.
    element.style.visibility = 'hidden';
    element.addEventListener('pointerdown', function() { tirel.raise(w); }, true);
    close.addEventListener('click', function() { tirel.report(w, tirelProtocol.report.close); });
    tirel.dragByTitle(w, bar);
    tirel.screen().append(element);
    tirel.windows.push(w);
    return tirel.windows.length;
  },
  web_window_title: function(handle, title) {
    tirel.win(handle).caption.textContent = UTF8ToString(title);
  },
  web_window_spoken_title: function(handle, title) {
    const e = tirel.win(handle).element;
    e.removeAttribute('aria-labelledby');
    e.setAttribute('aria-label', UTF8ToString(title));
  },
  web_output_menu: function(handle, menu, manual, automatic) {
    const w = tirel.win(handle);
    const captions = [menu, manual, automatic].map(function(c) { return UTF8ToString(c); });
    w.element.insertBefore(tirel.makeMenu(w, captions), w.client);
  },
  web_output_menu_show: function(handle, open) {
    const w = tirel.win(handle);
    if (open) tirel.openMenu(w);
    else if (tirel.menuOpen === w) tirel.closeMenu();
  },
  web_output_menu_open: function(handle) { return tirel.menuOpen === tirel.win(handle) ? 1 : 0; },
  web_window_colour: function(handle, rgb) {
    tirel.win(handle).client.style.backgroundColor = '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  },
  web_window_remove: function(handle) {
    const w = tirel.win(handle);
    if (w.removed) return;
    w.removed = true;
    if (tirel.menuOpen === w) tirel.closeMenu();
    w.element.remove();
  },
  web_window_frame: function(handle, out) {
    const e = tirel.win(handle).element;
    HEAP32[out >> 2] = e.offsetLeft;
    HEAP32[(out >> 2) + 1] = e.offsetTop;
    HEAP32[(out >> 2) + 2] = e.offsetWidth;
    HEAP32[(out >> 2) + 3] = e.offsetHeight;
  },
  web_window_decorations: function(handle, out) {
    // The title bar and the borders round the window.
    const w = tirel.win(handle);
    const style = getComputedStyle(w.element);
    const x = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    const y = parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
    HEAP32[out >> 2] = Math.round(x);
    HEAP32[(out >> 2) + 1] = Math.round(y + w.element.querySelector('.title').offsetHeight);
  },
  web_window_set_frame: function(handle, x, y, width, height) {
    const s = tirel.win(handle).element.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
  },
  web_window_move: function(handle, x, y) {
    const s = tirel.win(handle).element.style;
    s.left = x + 'px';
    s.top = y + 'px';
  },
  web_window_set_client_size: function(handle, width, height) {
    const w = tirel.win(handle);
    const e = w.element;
    const outerX = e.offsetWidth - w.client.clientWidth;
    const outerY = e.offsetHeight - w.client.clientHeight;
    e.style.width = (width + outerX) + 'px';
    e.style.height = (height + outerY) + 'px';
  },
  web_window_client_size: function(handle, out) {
    const c = tirel.win(handle).client;
    HEAP32[out >> 2] = c.clientWidth;
    HEAP32[(out >> 2) + 1] = c.clientHeight;
  },
  web_window_show: function(handle) {
    const w = tirel.win(handle);
    w.element.style.visibility = '';
    tirel.raise(w);
    const focused = w.element.contains(document.activeElement);
    if (!focused) (w.client.querySelector('[data-focus]') || w.element).focus({preventScroll: true});
  },
  web_window_visible: function(handle) {
    const w = tirel.win(handle);
    return !w.removed && w.element.style.visibility !== 'hidden';
  },

  web_area_place: function(handle, x, y, width, height) {
    const w = tirel.win(handle);
    if (!w.canvas) {
      w.canvas = document.createElement('canvas');
      w.canvas.id = 'picBeeld';
      w.canvas.setAttribute('role', 'img');
      w.client.append(w.canvas);
      w.context = tirel.context2d(w.canvas);
    }
    const s = w.canvas.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
  },
  web_area_describe: function(handle, text) {
    const w = tirel.win(handle);
    const words = UTF8ToString(text);
    if (w.canvas) w.canvas.setAttribute('aria-label', words);
    // Said once, politely, each time the words change: they change with
    // the user's changes of the view, never with the movie's frames.
    if (!w.spoken) {
      w.spoken = document.createElement('p');
      w.spoken.className = 'spoken';
      w.spoken.setAttribute('role', 'status');
      w.client.append(w.spoken);
    }
    w.spoken.textContent = words;
  },
  web_area_pixels: function(handle, width, height, cssWidth, cssHeight) {
    const w = tirel.win(handle);
    if (!w.context) return;
    tirel.setPixels(w.context, width, height);
    w.canvas.style.width = cssWidth + 'px';
    w.canvas.style.height = cssHeight + 'px';
  },
  web_area_put: function(handle, rgba, width, height, x, y, partWidth, partHeight) {
    const w = tirel.win(handle);
    if (w.context) tirel.putImage(w, rgba, width, height, x, y, partWidth, partHeight);
  },

  // Each kind of control's maker, as tirelControlMakers lists them.
  $tirelControl_label__deps: ['$tirel'],
  $tirelControl_label: function(w, id, text) {
    const element = document.createElement('div');
    element.className = 'label';
    element.textContent = text;
    return element;
  },
  $tirelControl_option__deps: ['$tirel', '$tirelProtocol'],
  $tirelControl_option: function(w, id, text) {
    return tirel.boxInput(w, id, 'radio', 'option', text, function() {
      tirel.report(w, tirelProtocol.report.clicked, id);
    });
  },
  $tirelControl_box__deps: ['$tirel', '$tirelProtocol'],
  $tirelControl_box: function(w, id, text) {
    return tirel.boxInput(w, id, 'checkbox', 'box', text, function(wanted) {
      tirel.report(w, tirelProtocol.report.box, id, wanted ? 1 : 0);
    });
  },
  $tirelControl_button__deps: ['$tirel', '$tirelProtocol'],
  $tirelControl_button: function(w, id, text) {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.dataset.focus = '';
    element.addEventListener('click', function() { tirel.report(w, tirelProtocol.report.clicked, id); });
    return element;
  },
  $tirelControl_text__deps: ['$tirel'],
  $tirelControl_text: function(w, id, text) {
    const element = document.createElement('input');
    element.type = 'text';
    element.value = text;
    element.dataset.focus = '';
    element.addEventListener('input', function() {
      if (!w.removed) Module['ccall']('web_panel_text_edited', null, ['number', 'number', 'string'],
                                      [w.reports, id, element.value]);
    });
    return element;
  },

  web_panel_control: function(handle, id, name, kind, caption, x, y, width, height) {
    const w = tirel.win(handle);
    const element = tirelControlMakers[kind](w, id, UTF8ToString(caption));
    element.dataset.control = String(id);
    element.dataset.name = UTF8ToString(name);
    element.classList.add('control');
    const s = element.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
    w.controls[id] = element;
    w.client.append(element);
  },
  web_panel_set_text: function(handle, id, text) {
    const e = tirel.win(handle).controls[id];
    const value = UTF8ToString(text);
    if (e.tagName === 'INPUT') {
      e.value = value;
      e.setSelectionRange(0, 0); // the narrow box shows the number's start
      e.scrollLeft = 0;
    } else if (e.tagName === 'LABEL') {
      e.querySelector('span').textContent = value;
    } else {
      e.textContent = value;
    }
  },
  web_panel_set_checked: function(handle, id, checked) {
    const e = tirel.win(handle).controls[id];
    e.dataset.checked = checked ? '1' : '0';
    e.querySelector('input').checked = !!checked;
  },
  web_panel_set_families: function(handle, families) {
    tirel.win(handle).client.style.fontFamily = UTF8ToString(families);
  },
  web_panel_set_font: function(handle, points) {
    tirel.win(handle).client.style.fontSize = (points * 96 / 72) + 'px';
  },
  web_panel_captions_fit: function(handle, ids, count, points) {
    const w = tirel.win(handle);
    w.client.style.fontSize = (points * 96 / 72) + 'px';
    let fits = true;
    for (let i = 0; i < count && fits; ++i) {
      const e = w.controls[HEAP32[(ids >> 2) + i]];
      const text = e.querySelector('span') || e;
      fits = text.scrollWidth <= text.clientWidth;
    }
    return fits ? 1 : 0;
  },
  web_panel_focus: function(handle, id) {
    const e = tirel.win(handle).controls[id];
    if (e) (e.querySelector('input') || e).focus({preventScroll: true});
  },
  web_panel_spoken_name: function(handle, id, name) {
    const e = tirel.win(handle).controls[id];
    (e.querySelector('input') || e).setAttribute('aria-label', UTF8ToString(name));
  },
  web_panel_focus_first: function(handle) {
    const first = tirel.win(handle).client.querySelector('[data-focus]');
    if (first) first.focus({preventScroll: true});
  },

  web_info_set_text: function(handle, text) {
    const w = tirel.win(handle);
    if (!w.text) {
      w.text = document.createElement('textarea');
      w.text.readOnly = true;
      w.text.wrap = 'off';
      w.text.spellcheck = false;
      w.text.dataset.focus = '';
      // Named by its window's title.
      w.text.setAttribute('aria-labelledby', tirel.idOf(w.caption));
      w.client.append(w.text);
    }
    w.text.value = UTF8ToString(text);
    w.text.scrollTop = 0;
    w.text.scrollLeft = 0;
    w.text.setSelectionRange(0, 0);
  },
  web_info_place: function(handle, x, y, width, height) {
    const w = tirel.win(handle);
    if (!w.text) return;
    const s = w.text.style;
    s.left = x + 'px';
    s.top = y + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
  },

  web_saver_make__deps: ['$tirel'],
  web_saver_make: function(reports) {
    const canvas = document.createElement('canvas');
    canvas.id = 'saver';
    canvas.setAttribute('role', 'img');
    tirel.screen().append(canvas);
    tirel.saver = {reports: reports, canvas: canvas, context: tirel.context2d(canvas)};
    // The saver sounds nothing: no word of the beep over it.
    document.getElementById('sound-note').hidden = true;
    // A kiosk's screen: the whole screen at the first touch.
    const whole = function() {
      const root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen) root.requestFullscreen().catch(function() {});
    };
    canvas.addEventListener('click', whole);
    document.addEventListener('keydown', whole);
  },
  web_saver_describe: function(text) {
    tirel.saver.canvas.setAttribute('aria-label', UTF8ToString(text));
  },
  web_saver_pixels: function(width, height) {
    tirel.setPixels(tirel.saver.context, width, height);
  },
  web_saver_put: function(rgba, width, height, x, y, partWidth, partHeight) {
    tirel.putImage(tirel.saver, rgba, width, height, x, y, partWidth, partHeight);
  },

  web_timer_start__deps: ['$tirel'],
  web_timer_start: function(target, ms) {
    const handle = tirel.nextTimer++;
    const t = {target: target, due: tirel.now() + ms, id: 0};
    tirel.timers.set(handle, t);
    if (tirel.hiddenAt === null) tirel.arm(handle, t, ms);
    return handle;
  },
  web_timer_stop: function(handle) {
    const t = tirel.timers.get(handle);
    if (!t) return;
    clearTimeout(t.id);
    tirel.timers.delete(handle);
  },
  web_clock_ms: function() { return tirel.now(); },

  web_beep__deps: ['$tirel'],
  web_beep: function() {
    // None before the user's first touch; a context still starting plays it
    // as soon as it runs.
    const audio = tirel.audio;
    if (!audio || audio.state === 'closed') return;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    const t = audio.currentTime;
    tone.frequency.value = 880;
    gain.gain.setValueAtTime(0.15, t);
    gain.gain.exponentialRampToValueAtTime(0.001, t + 0.15);
    tone.connect(gain).connect(audio.destination);
    tone.start(t);
    tone.stop(t + 0.16);
  },
  web_ended: function() {
    const message = document.getElementById('message');
    message.textContent = 'The program has ended. Reload the page to start it again.';
    message.hidden = false;
  },
  web_warn: function(text) { console.warn(UTF8ToString(text)); },
  web_free_later: function(object) {
    setTimeout(function() { Module['_web_free'](object); }, 0);
  },
});
