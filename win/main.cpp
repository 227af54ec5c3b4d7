// tirel.scr: the program as a Windows screen saver. The host starts it as
// "tirel.scr /s" (show), "/p <window>" (the preview in the host's settings
// pane) or "/c" (settings); Explorer starts it with no argument.

#include "app/Main.h"
#include "program/MovieObserver.h"
#include "scene/SceneState.h"
#include "win/Arguments.h"
#include "win/EventLoop.h"
#include "win/MoviePlay.h"
#include "win/MovieWindow.h"
#include "win/Trace.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The argument text for Main, which reads it as UTF-8.
std::string utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    const std::wstring_view argumentText = win::fnArgumentText(GetCommandLineW());
    const win::Start start = win::fnStart(argumentText);
    if (start.kind == win::StartKind::EndAtOnce)
        return 0;
    if (start.kind == win::StartKind::BadPreview) {
        win::fnWriteError(win::fnPreviewError(start.value, "not a window handle (decimal, or hexadecimal after 0x)"));
        return 1;
    }
    // A handle's upper 32 bits are a sign extension of the lower ones.
    const auto pane = reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(start.window)));
    if (start.kind == win::StartKind::Preview && !IsWindow(pane)) {
        win::fnWriteError(win::fnPreviewError(start.value, "no such window"));
        return 1;
    }

    SceneState s;
    if (!Main(s, utf8(argumentText)))
        return 0;

    if (!win::MovieWindow::registerClass(instance)) {
        win::fnWriteError("tirel: cannot register the window class");
        return 1;
    }
    win::EventLoop loop;
    const std::unique_ptr<program::MovieObserver> trace = win::traceFromEnvironment();
    const bool preview = start.kind == win::StartKind::Preview;
    win::MovieWindow window(instance, preview ? win::Placement::Preview : win::Placement::Output, pane, loop);
    if (!window.hwnd()) {
        win::fnWriteError("tirel: cannot create the window");
        return 1;
    }
    win::MoviePlay play(s, window, loop, trace.get(), !preview);
    if (!play.ready()) {
        win::fnWriteError("tirel: no timer for the movie");
        return 1;
    }
    window.resized = [&play] { play.redraw(); };
    window.destroyed = [&play] { play.stop(); };
    if (trace)
        window.painted = [&trace] { trace->areaPainted(); };

    // The first redraw (no layer is on yet, so the area stays empty), then
    // tmrOne's first tick starts the movie.
    window.show();
    play.redraw();
    play.start();
    return loop.run();
}
