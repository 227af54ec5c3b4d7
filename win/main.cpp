// The Windows front end: plain user32 and gdi32 (win/), one stand-alone
// tirel.scr.
//
// Implemented:
//  [x] the output window, the Controls panel and the Info window, the
//      movie on waitable timers
//  [x] the saver's switches: "/s" (show), "/p <window>" (the preview in the
//      host's settings pane), "/c" (settings: there are none, it ends)
//  [x] the system's colours at every frame, the monitor's dpi
//  [x] the icon drawn at build time, the locale's decimal separator, the
//      beep, the trace (TIREL_TRACE) on standard error
//  [x] a smaller font of its own for the torsion box where its text does
//      not fit whole in the panel's font
// Left out:
//  [ ] the saver's options (the dark scheme, the frame rate): Windows'
//      hosts give a switch alone, so the preview shows the light scheme
//
// tirel.scr: the program as a Windows screen saver. The host starts it as
// "tirel.scr /s" (show), "/p <window>" (the preview in the host's settings
// pane) or "/c" (settings); Explorer starts it with no argument.

#include "startup/Main.h"
#include "startup/Start.h"
#include "program/MovieObserver.h"
#include "program/Program.h"
#include "program/SaverSession.h"
#include "program/Trace.h"
#include "scene/SceneState.h"
#include "win/Window.h"
#include "win/EventLoop.h"
#include "win/Gdi.h"
#include "win/ProcessOutput.h"
#include "win/SaverWindow.h"
#include "win/Toolkit.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

program::MovieParts movieParts(win::EventLoop &loop, program::MovieObserver *trace)
{
    program::MovieParts p;
    p.timers = &loop;
    // The place the movie is shown has gone: the event loop ends, with 0.
    p.quit = [] { PostQuitMessage(0); };
    p.observer = trace;
    return p;
}

int cannotStart(const char *what)
{
    win::writeError(std::string("tirel: ") + what);
    return 1;
}

// The program's own windows: the output window, the panel and the Info
// window.
int runWindows(SceneState &s, win::EventLoop &loop, program::MovieObserver *trace)
{
    win::Toolkit toolkit;
    if (trace)
        toolkit.setAreaPainted([trace] { trace->areaPainted(); });
    program::Program running(s, movieParts(loop, trace));
    if (!running.hasTimers())
        return cannotStart("the event loop has no timer to give");
    if (!running.showOutput(toolkit))
        return cannotStart("cannot create the window");
    return loop.run();
}

// The preview: the movie in a child window of the host's pane, as the
// automatic mode plays it, without beep or panel, until the host destroys
// the pane.
int runPreview(SceneState &s, HWND pane, const startup::SaverOptions &options, win::EventLoop &loop,
               program::MovieObserver *trace)
{
    win::SaverWindow window(pane);
    if (!window.hwnd())
        return cannotStart("cannot create the window");
    // The output window's colours, the system's window text on its menu
    // colour; the hosts pass no options.
    const program::SaverPlatform platform{
        program::AreaColours{win::toColour(GetSysColor(COLOR_WINDOWTEXT)), win::toColour(GetSysColor(COLOR_MENU))},
        false};
    program::SaverSession session(s, window, options, platform, movieParts(loop, trace));
    if (!session.hasTimers())
        return cannotStart("the event loop has no timer to give");
    session.start();
    return loop.run();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::string argumentText = win::utf8(startup::argumentText(std::wstring_view(GetCommandLineW())));
    const startup::Start start = startup::start(argumentText, startup::HostNaming::PreviewSwitch);
    if (start.mode == startup::StartMode::EndAtOnce)
        return 0;
    if (start.mode == startup::StartMode::BadSaverWindow) {
        win::writeError(startup::startError(start, "not a window handle (decimal, or hexadecimal after 0x)"));
        return 1;
    }
    // A handle's upper 32 bits are a sign extension of the lower ones.
    const auto pane = reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(start.window)));
    if (start.mode == startup::StartMode::Saver && !IsWindow(pane)) {
        win::writeError(startup::startError(start, "no such window"));
        return 1;
    }

    SceneState s;
    if (!startup::Main(s, argumentText))
        return 0;
    win::EventLoop loop;
    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment(win::traceOutput());
    if (start.mode == startup::StartMode::Saver)
        return runPreview(s, pane, start.options, loop, trace.get());
    return runWindows(s, loop, trace.get());
}
