// The browser front end: the page's elements made by page.js as the
// program's views (web/), WebAssembly from the same program layer.
//
// Implemented:
//  [x] the output window, the Controls panel and the Info window as
//      window-like panels on the page, the movie on the browser's timers
//      (held while the page is hidden)
//  [x] the saver on the whole page ("?saver"), with "dark" or "light"
//  [x] the keys the page's elements do not handle as desktop windows do
//      (Tab round the panel, the menu's access keys, Escape, the arrow
//      keys on the presets), decided by the program's key rules
//  [x] the viewport's pixel ratio, the page language's decimal
//      separator, the beep once the user has touched the page
//  [x] the icon, a manifest and an offline copy of the site
// Left out:
//  [ ] a host's window: a page has no screen-saver host, and its saver's
//      canvas is never covered or destroyed by one
//  [ ] the frame rate (--fps) and the trace
//  [ ] window states: a panel on the page is neither minimised nor
//      maximised
//
// Start-up in a browser: the program's own windows on the page, or with
// "?saver" the movie as a screen-saver host shows it, on the whole page.
// The query is the page's command line: "saver", and for the saver "dark"
// or "light", as the desktop saver's options; anything else is named once
// on the console and ignored.
#include "program/Program.h"
#include "program/SaverSession.h"
#include "render/AreaLook.h"
#include "scene/SceneState.h"
#include "startup/Main.h"
#include "startup/PageStart.h"
#include "startup/SaverStart.h"
#include "web/Dom.h"
#include "web/EventLoop.h"
#include "web/SaverWindow.h"
#include "web/Toolkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// The windowed program and what it runs on, for as long as the page runs
// it.
struct OwnWindowsPage final : web::Deferred {
    SceneState scene;
    web::EventLoop loop;
    web::Toolkit toolkit;
    program::Program program;

    OwnWindowsPage()
        : program(scene, parts())
    {}

    program::MovieParts parts()
    {
        program::MovieParts p;
        p.timers = &loop;
        p.clock = &loop;
        p.quit = [this] {
            web_ended();
            freeLater();
        };
        return p;
    }
};

// The saver: the movie on the page's canvas, in the scheme asked for.
struct SaverPage final : web::Deferred {
    SceneState scene;
    web::EventLoop loop;
    web::SaverWindow window;
    program::SaverSession session;

    explicit SaverPage(const startup::SaverOptions &options)
        // The area's colours as the windowed page shows them.
        : session(scene, window, options, program::SaverPlatform{program::AreaColours{kAreaForeground, kAreaBackground}, true},
                  parts())
    {}

    program::MovieParts parts()
    {
        program::MovieParts p;
        p.timers = &loop;
        p.clock = &loop;
        return p;
    }
};

} // namespace

int main(int argc, char **argv)
{
    const startup::PageStart start = startup::pageStart(argc > 1 && argv[1] ? argv[1] : "");
    if (!start.unknown.empty())
        web_warn(startup::unknownQueryLine(start.unknown).c_str());
    const startup::SaverOptions options = startup::saverOptions(start.saverOptions);
    // The pages live on after main returns: the browser's events run them.
    if (start.saver) {
        auto *page = new SaverPage(options);
        if (!startup::Main(page->scene, "")) {
            page->freeLater();
            return 0;
        }
        page->session.start();
    } else {
        auto *page = new OwnWindowsPage;
        if (!startup::Main(page->scene, "")) {
            page->freeLater();
            return 0;
        }
        // A window the page cannot make ends the program: its quit says so
        // to the page.
        if (!page->program.showOutput(page->toolkit))
            web_warn("tirel: cannot create the window");
    }
    return 0;
}
