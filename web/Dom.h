#pragma once

// What the page's script (page.js) does for the front end: make and place
// the window-like panels, their controls and canvases, start and stop the
// browser's timers, beep. Each view is known to the script by the handle it
// was made with; what the user does comes back through the functions the
// front end exports (the end of this file), with the view's address. The
// numbers of kinds, reports and keys are web/Protocol.h's.

#include "program/Keys.h"
#include "web/Protocol.h"

#include <cstdint>

extern "C" {

// The page's viewport, in CSS pixels, and its device pixel ratio.
int web_viewport_width();
int web_viewport_height();
double web_device_pixel_ratio();
// The page language's decimal separator, written into `out` (at most
// `size` bytes, with its terminating zero).
void web_decimal_point(char *out, int size);

// A window-like panel of a WindowKind. `reports` comes back with every
// report. Returns the window's handle.
int web_window_make(int kind, const char *title, void *reports);
// The caption in the window's title bar.
void web_window_title(int window, const char *title);
// The name a screen reader gives a window whose title bar has no caption.
void web_window_spoken_title(int window, const char *title);
// The output window's menu and its two items (manual, Automatic), '&'
// before each one's access key, which the page underlines. A click on the
// menu opens or closes it, a click on an item reports it (Report::Menu,
// the items numbered as MenuItem); keys are the program's
// (web_window_key).
void web_output_menu(int window, const char *menu, const char *manual, const char *automatic);
// Opens (1) or closes (0) the menu; whether it is open.
void web_output_menu_show(int window, int open);
int web_output_menu_open(int window);
// The client area's colour, 0xRRGGBB.
void web_window_colour(int window, std::uint32_t rgb);
// Takes the window and everything in it off the page; it reports nothing
// more.
void web_window_remove(int window);
// The outer frame, title bar and border included: x, y, width, height.
void web_window_frame(int window, int *out);
// The title bar and borders: width, height.
void web_window_decorations(int window, int *out);
void web_window_set_frame(int window, int x, int y, int width, int height);
void web_window_move(int window, int x, int y);
void web_window_set_client_size(int window, int width, int height);
// The client area, below the menu if there is one: width, height.
void web_window_client_size(int window, int *out);
// Shows the window above the others and gives it the focus.
void web_window_show(int window);
int web_window_visible(int window);

// The output window's drawing area: its place in the client area (CSS
// pixels), its canvas's pixels and the CSS pixels they cover (the part of
// the area that can be seen), and a put: `rgba` is the whole canvas
// (`width` by `height` pixels, 4 bytes each, as web::CanvasPixels keeps
// them), of which the part at (x, y), `partWidth` by `partHeight`, is put.
void web_area_place(int window, int x, int y, int width, int height);
void web_area_pixels(int window, int width, int height, int cssWidth, int cssHeight);
void web_area_put(int window, const std::uint8_t *rgba, int width, int height, int x, int y, int partWidth,
                  int partHeight);
// What the drawing area shows, in words, for a screen reader: the canvas's
// text, which the page also says once each time it changes.
void web_area_describe(int window, const char *text);

// A control of the Controls panel, by its id and name, at its place in
// CSS pixels; kind as program::ControlKind, made by the script's maker of
// that kind (web/Protocol.h). Controls are made in tab order.
void web_panel_control(int window, int id, const char *name, int kind, const char *caption, int x, int y, int width,
                       int height);
void web_panel_set_text(int window, int id, const char *text);
void web_panel_set_checked(int window, int id, int checked);
// Whether every control in `ids` shows its caption whole at a font of
// `points`.
int web_panel_captions_fit(int window, const int *ids, int count, double points);
// The panel's font: its families (as CSS writes a list of them), its size.
void web_panel_set_families(int window, const char *families);
void web_panel_set_font(int window, double points);
void web_panel_focus_first(int window);
void web_panel_focus(int window, int id);
// The name a screen reader reads for a control that has no caption naming
// it.
void web_panel_spoken_name(int window, int id, const char *name);

// The Info window's text box.
void web_info_set_text(int window, const char *text);
void web_info_place(int window, int x, int y, int width, int height);

// The saver page's canvas, filling the viewport: its size in device
// pixels, and a put as web_area_put's.
void web_saver_make(void *reports);
void web_saver_pixels(int width, int height);
void web_saver_put(const std::uint8_t *rgba, int width, int height, int x, int y, int partWidth, int partHeight);
// What the saver's canvas shows, in words, for a screen reader.
void web_saver_describe(const char *text);

// A browser timer: `timer` comes back to web_timer_fired after `ms`;
// returns its handle. Held while the page is hidden, the rest of the wait
// run once it is shown again.
int web_timer_start(void *timer, int ms);
void web_timer_stop(int handle);
// Milliseconds of the page's monotonic clock, the time the page was hidden
// left out.
double web_clock_ms();

// The beep, once the user has touched the page (browsers allow sound only
// after that).
void web_beep();
// The program has ended: the page says so.
void web_ended();
// A line on the browser's console, as a warning.
void web_warn(const char *text);
// Calls web_free(object) once the present event is over.
void web_free_later(void *object);

// What the script calls.
void web_window_report(void *reports, int event, int a, int b);
// A key pressed: the menu's window hears every key, a window the keys
// pressed in it. `key` a program::Key, `character` the key's character (a
// letter in lower case) for Key::Character, `modifiers` Modifier bits,
// `control` the panel's control with the focus, or -1. Whether the program
// took the key: the page then does nothing else with it.
int web_window_key(void *reports, int key, int character, int modifiers, int control);
void web_panel_text_edited(void *reports, int id, const char *text);
void web_timer_fired(void *timer);
void web_saver_resized(void *reports);
void web_free(void *object);
}

namespace web {

// What the page frees once the event that let go of it is over (a view
// disposed from inside its own report, the program once it has ended).
class Deferred {
public:
    virtual ~Deferred() = default;
    void freeLater() { web_free_later(this); }
};

// Anything a window's report comes to.
class Reports : public Deferred {
public:
    virtual void report(Report event, int a, int b) = 0;
    virtual void textEdited(int, const char *) {}
    // Whether the key is taken; `control` as web_window_key's.
    virtual bool key(const program::KeyPress &, int /*control*/) { return false; }
};

} // namespace web
