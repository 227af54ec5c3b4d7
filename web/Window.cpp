/*
 * These are the entry points the page's script calls. Each turns the pointer it receives back into
 * the object that registered it and passes the event on.
 */
#include "web/Window.h"

// What the page's script calls with a window's reports.

extern "C" void web_window_report(void *reports, int event, int a, int b)
{
    static_cast<web::Reports *>(reports)->report(static_cast<web::Report>(event), a, b);
}

extern "C" int web_window_key(void *reports, int key, int character, int modifiers, int control)
{
    // A key number outside kKeys is refused with 0 before it is cast to program::Key.
    if (key < 0 || key >= static_cast<int>(web::kKeys.size()))
        return 0;
    program::KeyPress press;
    press.key = static_cast<program::Key>(key);
    press.character = static_cast<char32_t>(character);
    press.alt = (modifiers & static_cast<int>(web::Modifier::Alt)) != 0;
    press.shift = (modifiers & static_cast<int>(web::Modifier::Shift)) != 0;
    return static_cast<web::Reports *>(reports)->key(press, control) ? 1 : 0;
}

extern "C" void web_panel_text_edited(void *reports, int id, const char *text)
{
    static_cast<web::Reports *>(reports)->textEdited(id, text);
}

extern "C" void web_saver_resized(void *reports)
{
    // The saver page's resize arrives as the same Resized report a window gets.
    static_cast<web::Reports *>(reports)->report(web::Report::Resized, 0, 0);
}

extern "C" void web_free(void *object)
{
    delete static_cast<web::Deferred *>(object);
}
