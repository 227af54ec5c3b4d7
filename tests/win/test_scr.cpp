// The real tirel.scr, started as a screen-saver host starts it: "/c" ends
// at once without a window; "/p" with a value that is no window ends with 1
// and one line on standard error; "/p" with a pane plays the movie in it
// until the pane goes; "/s" or no argument opens the output window, whose
// drawing area shows the movie's frames as the core draws them, and which
// the test drives as a user does, through the window's messages. Needs a
// display (under Wine: an X display, such as xvfb-run's).

#include "startup/Main.h"
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "raster/Picture.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#ifndef TIREL_SCR
#error "TIREL_SCR names the program under test"
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs the window messages of this thread (the test's own windows, and
// what another process's window sends them) until `done` or the time is up.
template <typename Done> bool pumpUntil(Done &&done, std::chrono::milliseconds limit)
{
    const Clock::time_point end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

// tirel.scr with an argument text, its standard error in a file of its own;
// made suspended, so that a test can watch it from its first instruction,
// and running from resume() on.
class Program {
public:
    explicit Program(const std::wstring &arguments, bool trace = false)
    {
        wchar_t folder[MAX_PATH], file[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"tir", 0, file);
        errorPath_ = file;
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE error = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nul;
        startup.hStdOutput = nul;
        startup.hStdError = error;

        if (trace)
            SetEnvironmentVariableW(L"TIREL_TRACE", L"1");
        std::wstring commandLine = L"\"" + win_test::windowsPath(TIREL_SCR) + L"\"";
        if (!arguments.empty())
            commandLine += L" " + arguments;
        PROCESS_INFORMATION process{};
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                  nullptr, &startup, &process) != 0;
        if (trace)
            SetEnvironmentVariableW(L"TIREL_TRACE", nullptr);
        CloseHandle(error);
        CloseHandle(nul);
        if (started_) {
            thread_ = process.hThread;
            process_ = process.hProcess;
            id_ = process.dwProcessId;
        }
    }
    ~Program()
    {
        if (thread_)
            CloseHandle(thread_);
        if (process_) {
            if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_, 99);
            WaitForSingleObject(process_, 5000);
            CloseHandle(process_);
        }
        DeleteFileW(errorPath_.c_str());
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    bool started() const { return started_; }
    void resume() const { ResumeThread(thread_); }
    DWORD id() const { return id_; }
    bool running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

    // Waits for the end, answering this thread's messages meanwhile;
    // the exit status, or -1 if it is still running then.
    long long exitCode(std::chrono::milliseconds limit = 20s) const
    {
        if (!pumpUntil([this] { return !running(); }, limit))
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_, &code);
        return code;
    }

    std::string standardError() const
    {
        HANDLE file = CreateFileW(errorPath_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        std::string text;
        if (file == INVALID_HANDLE_VALUE)
            return text;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
        CloseHandle(file);
        return text;
    }

    // The trace's events in order ("frame", "wait 3000", "paint"): each
    // line "tirel-trace <time> <cpu> <event>".
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        const std::string text = standardError();
        std::size_t at = 0;
        while ((at = text.find("tirel-trace ", at)) != std::string::npos) {
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos)
                break;
            std::size_t field = at;
            for (int blank = 0; blank < 3 && field != std::string::npos; ++blank)
                field = text.find(' ', field + 1);
            if (field != std::string::npos && field < end)
                out.push_back(text.substr(field + 1, end - field - 1));
            at = end;
        }
        return out;
    }

    // The lines of standard error with this trace event.
    int traced(const std::string &event) const
    {
        const std::string text = standardError();
        int count = 0;
        std::size_t at = 0;
        while ((at = text.find(" " + event + "\n", at)) != std::string::npos) {
            ++count;
            ++at;
        }
        return count;
    }

private:
    bool started_ = false;
    HANDLE thread_ = nullptr;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::wstring errorPath_;
};

// The visible top-level windows of a process.
std::vector<HWND> topLevelWindows(DWORD processId)
{
    struct Search {
        DWORD id;
        std::vector<HWND> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND w, LPARAM l) -> BOOL {
            auto *s = reinterpret_cast<Search *>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == s->id && IsWindowVisible(w))
                s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Watches for windows of one process being created or shown, through the
// system's accessibility events: they reach this thread's messages. One
// watch at a time: the events of an earlier one that arrive late, or of a
// window of another process, do not count.
class WindowWatch {
public:
    explicit WindowWatch(DWORD processId)
    {
        seen_ = 0;
        hook_ = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, &WindowWatch::event, processId, 0,
                                WINEVENT_OUTOFCONTEXT);
        current_ = hook_;
        processId_ = processId;
    }
    ~WindowWatch()
    {
        if (hook_)
            UnhookWinEvent(hook_);
    }
    bool hooked() const { return hook_ != nullptr; }
    int windowsSeen() const { return seen_; }

private:
    static void CALLBACK event(HWINEVENTHOOK hook, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        DWORD owner = 0;
        if (hook == current_ && window && object == OBJID_WINDOW && child == CHILDID_SELF &&
            GetWindowThreadProcessId(window, &owner) && owner == processId_)
            ++seen_;
    }
    static inline int seen_ = 0;
    static inline HWINEVENTHOOK current_ = nullptr;
    static inline DWORD processId_ = 0;
    HWINEVENTHOOK hook_ = nullptr;
};

using win_test::Pane;

// The system's colour as the rasteriser's 0xRRGGBB.
Colour systemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return (Colour{GetRValue(c)} << 16) | (Colour{GetGValue(c)} << 8) | Colour{GetBValue(c)};
}

// Draws the drawing area as the core draws it: `layers` at inclination,
// rotation and twist, `side` pixels square with the user square `scale`
// (automatic mode's, or manual mode's 300), in the system's window-text
// colour on its menu colour, as the output window's area shows it.
void drawCorePicture(raster::Picture &picture, LayerSet layers, float inclination, float rotation, float twist,
                     int side, float scale = 350.0f)
{
    picture.setForeground(systemColour(COLOR_WINDOWTEXT));
    picture.setBackground(systemColour(COLOR_MENU));
    picture.setAreaSize(side, side);
    picture.setScale(0.0f, 0.0f, scale, scale);
    SceneState s;
    EXPECT_TRUE(startup::Main(s, ""));
    layers.writeTo(s);
    s.Zinclin = inclination;
    s.Zrotat = rotation;
    s.Twist = twist;
    subRefresh(s, picture);
}

// Compares what the screen shows at `onScreen` with the part of `picture`
// whose top-left corner is at (x0, y0); "" when they are the same pixels,
// else how many differ and where the first is.
std::string comparePixels(const RECT &onScreen, const raster::Picture &picture, int x0, int y0)
{
    const std::vector<std::uint32_t> shown = win_test::screenPixels(onScreen);
    const int width = onScreen.right - onScreen.left;
    const int height = onScreen.bottom - onScreen.top;
    if (shown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) || width <= 0)
        return "nothing read from the screen";
    long long differing = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = picture.pixels().row(y0 + y)[x0 + x] & 0xFFFFFF;
            const std::uint32_t got = shown[static_cast<std::size_t>(y) * width + x];
            if (want != got && differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, " (first at %d,%d: %06X, not %06X)", x0 + x, y0 + y,
                              static_cast<unsigned>(got), static_cast<unsigned>(want));
                first = text;
            }
        }
    }
    if (differing == 0)
        return "";
    return std::to_string(differing) + " of " + std::to_string(width * height) + " pixels differ" + first;
}

// Keys pressed and released on the keyboard, for the window in front.
struct Key {
    WORD key;
    bool down;
};

void typeKeys(std::initializer_list<Key> keys)
{
    for (const Key &k : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = k.key;
        in.ki.dwFlags = k.down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &in, sizeof in);
        pumpUntil([] { return false; }, 100ms);
    }
}

RECT screenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT clientOnScreen(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// Whether the trace has come to the movie's first pause, and the frame
// before it has been painted: within the frame (its changed bands put at
// once) or after it (a repaint of the whole area).
bool inFirstPausePainted(const std::vector<std::string> &events)
{
    const auto pause = std::find(events.begin(), events.end(), "wait 3000");
    if (pause == events.end())
        return false;
    const auto lastFrame = std::find(std::make_reverse_iterator(pause), events.rend(), "frame");
    if (lastFrame == events.rend())
        return false;
    const auto frameBefore = std::find(std::next(lastFrame), events.rend(), "frame");
    return std::find(frameBefore.base(), events.end(), "paint") != events.end();
}

// The visible top-level window of a process with this title; null when
// there is none, or more than one.
HWND windowTitled(DWORD processId, const std::wstring &title)
{
    HWND found = nullptr;
    int count = 0;
    for (HWND w : topLevelWindows(processId)) {
        wchar_t text[64] = {};
        GetWindowTextW(w, text, 64);
        if (text == title) {
            found = w;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

// A control of the Controls panel's window, by its id: 100 and the
// control's place in the panel's table.
HWND panelControl(HWND panel, program::PanelControl control)
{
    return GetDlgItem(panel, 100 + static_cast<int>(control));
}

std::wstring windowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The text of another process's edit box, through the message that asks
// for it.
std::wstring editText(HWND edit)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring wide(const std::string &utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
    return out;
}

// Waits until the part of the drawing area `area` that the client area of
// `output` shows is `picture`'s pixels (a repaint may still be on its way,
// and Wine puts a window's pixels on X a little later); "" then, else the
// last difference.
std::string waitUntilShows(HWND output, HWND area, const raster::Picture &picture, std::chrono::milliseconds limit)
{
    std::string difference;
    pumpUntil(
        [&] {
            RECT shown{};
            const RECT areaRect = screenRect(area);
            const RECT client = clientOnScreen(output);
            if (!IntersectRect(&shown, &areaRect, &client)) {
                difference = "the area is not in the client area";
                return false;
            }
            difference = comparePixels(shown, picture, shown.left - areaRect.left, shown.top - areaRect.top);
            return difference.empty();
        },
        limit);
    return difference;
}

class Scr : public testing::Test {
protected:
    void SetUp() override
    {
        if (win_test::underWine() && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0)
            GTEST_SKIP() << "Wine needs an X display; run the tests under xvfb-run";
    }
};

TEST_F(Scr, SettingsSwitchEndsAtOnceWithoutAWindow)
{
    // The same watch sees the window of a normal start, so that seeing
    // none for "/c" means something.
    for (const bool settings : {false, true}) {
        const Program program(settings ? L"/c" : L"");
        ASSERT_TRUE(program.started());
        const WindowWatch watch(program.id());
        ASSERT_TRUE(watch.hooked());
        program.resume();
        if (settings) {
            EXPECT_EQ(program.exitCode(), 0);
            pumpUntil([] { return false; }, 200ms); // late events
            EXPECT_EQ(watch.windowsSeen(), 0);
            EXPECT_EQ(program.standardError(), "");
        } else {
            EXPECT_TRUE(pumpUntil([&] { return watch.windowsSeen() > 0; }, 20s));
        }
    }
}

TEST_F(Scr, PreviewOfNoWindowEndsWithOneLineOnStandardError)
{
    // A handle that was a window and is no longer.
    Pane gone;
    const std::wstring goneText = gone.handleText();
    gone.destroy();

    const std::string notAHandle = "not a window handle (decimal, or hexadecimal after 0x)";
    struct Case {
        std::wstring arguments;
        std::string line;
    };
    const Case cases[] = {
        {L"/p", "tirel: /p \"\": " + notAHandle},
        {L"/p 0", "tirel: /p \"0\": " + notAHandle},
        {L"/p window", "tirel: /p \"window\": " + notAHandle},
        {L"/p 4294967296", "tirel: /p \"4294967296\": " + notAHandle},
        {L"/p " + goneText, "tirel: /p \"" + std::string(goneText.begin(), goneText.end()) + "\": no such window"},
    };
    for (const Case &c : cases) {
        const std::string name(c.arguments.begin(), c.arguments.end());
        const Program program(c.arguments);
        ASSERT_TRUE(program.started()) << name;
        const WindowWatch watch(program.id());
        program.resume();
        EXPECT_EQ(program.exitCode(), 1) << name;
        EXPECT_EQ(program.standardError(), c.line + "\n") << name;
        pumpUntil([] { return false; }, 100ms);
        EXPECT_EQ(watch.windowsSeen(), 0) << name;
    }
}

TEST_F(Scr, PreviewPlaysTheMovieInThePaneUntilThePaneGoes)
{
    Pane pane;
    ASSERT_NE(pane.get(), nullptr);
    const Program program(L"/p " + pane.handleText(), true);
    ASSERT_TRUE(program.started());
    program.resume();

    // A child window of the program fills the pane, and the movie draws
    // into it: a first frame, then the ones after it.
    HWND child = nullptr;
    ASSERT_TRUE(pumpUntil(
        [&] {
            child = GetWindow(pane.get(), GW_CHILD);
            return child != nullptr;
        },
        20s));
    DWORD owner = 0;
    GetWindowThreadProcessId(child, &owner);
    EXPECT_EQ(owner, program.id());
    RECT paneClient{};
    GetClientRect(pane.get(), &paneClient);
    const auto fillsThePane = [&] {
        RECT childRect = screenRect(child);
        MapWindowPoints(nullptr, pane.get(), reinterpret_cast<POINT *>(&childRect), 2);
        return childRect.left == 0 && childRect.top == 0 && childRect.right == paneClient.right &&
               childRect.bottom == paneClient.bottom;
    };
    EXPECT_TRUE(pumpUntil(fillsThePane, 10s));
    EXPECT_TRUE(pumpUntil([&] { return program.traced("frame") >= 3; }, 20s)) << program.standardError();
    EXPECT_TRUE(topLevelWindows(program.id()).empty());

    // The host resizes its pane: the window follows it with the next frame.
    SetWindowPos(pane.get(), nullptr, 0, 0, 320, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(pane.get(), &paneClient);
    EXPECT_TRUE(pumpUntil(
        [&] {
            RECT now{};
            GetClientRect(child, &now);
            return now.right == paneClient.right && now.bottom == paneClient.bottom;
        },
        20s));

    // The host closes its settings: the pane goes, and the program with it.
    pane.destroy();
    EXPECT_EQ(program.exitCode(10s), 0);
}

TEST_F(Scr, ShowSwitchPlaysTheMovieInTheOutputWindowWhichAnswersTheMenuAndThePanel)
{
    const Program program(L"/s", true);
    ASSERT_TRUE(program.started());
    program.resume();

    // One window, without title text, at the top-left corner of the screen,
    // as wide as the screen and 0.95 of it high.
    std::vector<HWND> windows;
    ASSERT_TRUE(pumpUntil(
        [&] {
            windows = topLevelWindows(program.id());
            return !windows.empty();
        },
        20s));
    ASSERT_EQ(windows.size(), 1u);
    const HWND output = windows[0];
    const RECT frame = screenRect(output);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN));
    const int outerHeight = frame.bottom - frame.top;
    EXPECT_EQ(outerHeight, std::lround(0.95 * GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(GetWindowTextLengthW(output), 0);

    // The menu bar. (Its items are another process's: Wine reads them in
    // the program's own process only. The Win32 views' tests read them; here
    // the keyboard reaches them as a user does.)
    EXPECT_NE(GetMenu(output), nullptr);

    // The drawing area: a child window at the top-left corner of the client
    // area, 0.95 of the outer height square (at 96 dpi, 15 twips a pixel
    // either way).
    const HWND area = GetWindow(output, GW_CHILD);
    ASSERT_NE(area, nullptr);
    const auto side = [](double height) { return static_cast<int>(std::lround(static_cast<float>(height))); };
    const int automaticSide = side(outerHeight * 15.0 * 0.95 / 15.0);
    const auto areaIs = [&](int expected) {
        const RECT a = screenRect(area);
        const RECT client = clientOnScreen(output);
        return a.left == client.left && a.top == client.top && a.right - a.left == expected &&
               a.bottom - a.top == expected;
    };
    EXPECT_TRUE(pumpUntil([&] { return areaIs(automaticSide); }, 10s));

    // The movie's first segment: 26 frames 40 ms apart, then its pause,
    // during which the area shows the segment's last frame, painted: the
    // curve alone at inclination 125, rotation -14, twist -15, pixel for
    // pixel as the core draws it (what of it the client area shows: the
    // square is taller than the client area).
    ASSERT_TRUE(pumpUntil([&] { return inFirstPausePainted(program.events()); }, 30s)) << program.standardError();
    EXPECT_EQ(program.traced("frame"), 26);
    raster::Picture expected;
    drawCorePicture(expected, LayerSet{Layer::Curve}, 125.0f, -14.0f, -15.0f, automaticSide);
    EXPECT_EQ(waitUntilShows(output, area, expected, 2s), "");

    // Manual mode, as a user chooses it (Alt+C, M): the area shrinks to 0.8
    // of the client height, and the movie stops (chosen during a pause,
    // after one more frame).
    SetForegroundWindow(output);
    typeKeys({{VK_MENU, true}, {'C', true}, {'C', false}, {VK_MENU, false}, {'M', true}, {'M', false}});
    RECT client{};
    GetClientRect(output, &client);
    const int manualSide = static_cast<int>(std::lround(0.8 * client.bottom));
    EXPECT_TRUE(pumpUntil([&] { return areaIs(manualSide); }, 10s));
    const int framesAtManual = program.traced("frame");
    // The one more frame comes when the pause it was chosen in ends, which
    // under load can be well after the pause's three seconds.
    pumpUntil([&] { return program.traced("frame") > framesAtManual; }, 10s);
    const int framesStopped = program.traced("frame");
    EXPECT_LE(framesStopped - framesAtManual, 1);
    pumpUntil([] { return false; }, 1000ms);
    EXPECT_EQ(program.traced("frame"), framesStopped);

    // The Controls panel: a window "Controls" that belongs to the output
    // window, at 75 % of the screen's width and 10 % of its height, the
    // boxes of the layers that are on ticked (the curve alone: the movie
    // stopped at the first layer set).
    using program::PanelControl;
    HWND panel = nullptr;
    ASSERT_TRUE(pumpUntil(
        [&] {
            panel = windowTitled(program.id(), L"Controls");
            return panel != nullptr;
        },
        10s));
    EXPECT_EQ(GetWindow(panel, GW_OWNER), output);
    const RECT panelFrame = screenRect(panel);
    EXPECT_EQ(panelFrame.left, std::lround(0.75 * GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(panelFrame.top, std::lround(0.1 * GetSystemMetrics(SM_CYSCREEN)));
    for (const LayerInfo &layer : kLayers) {
        const HWND box = panelControl(panel, program::layerBox(layer.layer));
        ASSERT_NE(box, nullptr) << layer.name;
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), layer.layer == Layer::Curve ? BST_CHECKED : BST_UNCHECKED)
            << layer.name;
    }

    // A click on the first preset shows its angles on the value labels, and
    // in the area the curve at them, on manual mode's user square.
    SendMessageW(panelControl(panel, PanelControl::optPresets0), BM_CLICK, 0, 0);
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblZinclin1)), L" 180");
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblZrotat1)), L"-45");
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblTwist1)), L"-35");
    drawCorePicture(expected, LayerSet{Layer::Curve}, 180.0f, -45.0f, -35.0f, manualSide, 300.0f);
    EXPECT_EQ(waitUntilShows(output, area, expected, 3s), "");

    // The arrow key Down, with the focus on that preset, chooses the next
    // one in tab order, kumba, as its click does.
    SetForegroundWindow(panel);
    SendMessageW(panel, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(panelControl(panel, PanelControl::optPresets0)), TRUE);
    typeKeys({{VK_DOWN, true}, {VK_DOWN, false}});
    EXPECT_EQ(SendMessageW(panelControl(panel, PanelControl::optPresets3), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblZinclin1)), L" 90");
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblZrotat1)), L" 10");
    EXPECT_EQ(windowText(panelControl(panel, PanelControl::lblTwist1)), L"-15");
    drawCorePicture(expected, LayerSet{Layer::Curve}, 90.0f, 10.0f, -15.0f, manualSide, 300.0f);
    EXPECT_EQ(waitUntilShows(output, area, expected, 3s), "");

    // Info, twice: one window "InfoText", its edit box holding the whole
    // help text.
    const HWND cmdInfo = panelControl(panel, PanelControl::cmdInfo);
    SendMessageW(cmdInfo, BM_CLICK, 0, 0);
    SendMessageW(cmdInfo, BM_CLICK, 0, 0);
    HWND info = nullptr;
    ASSERT_TRUE(pumpUntil(
        [&] {
            info = windowTitled(program.id(), L"InfoText");
            return info != nullptr;
        },
        10s));
    const HWND edit = FindWindowExW(info, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(editText(edit), wide(program::infoText()));

    // Automatic mode (Alt+C, A, in the output window): the area as before,
    // and the movie again.
    SetForegroundWindow(output);
    typeKeys({{VK_MENU, true}, {'C', true}, {'C', false}, {VK_MENU, false}, {'A', true}, {'A', false}});
    EXPECT_TRUE(pumpUntil([&] { return areaIs(automaticSide); }, 10s));
    EXPECT_TRUE(pumpUntil([&] { return program.traced("frame") > framesStopped + 3; }, 10s));

    // While the menu is open, and Windows runs a loop of its own, the movie
    // goes on: 5 s of it hold at least 2 s of frames, whatever pause they
    // begin in.
    typeKeys({{VK_MENU, true}, {'C', true}, {'C', false}, {VK_MENU, false}});
    const auto menuOpen = [&] {
        for (HWND w : topLevelWindows(program.id())) {
            wchar_t name[16] = {};
            GetClassNameW(w, name, 16);
            if (std::wstring(name) == L"#32768")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(pumpUntil(menuOpen, 2s));
    const int framesMenuOpened = program.traced("frame");
    pumpUntil([] { return false; }, 5s);
    EXPECT_TRUE(menuOpen());
    EXPECT_GE(program.traced("frame") - framesMenuOpened, 20);
    typeKeys({{VK_ESCAPE, true}, {VK_ESCAPE, false}, {VK_ESCAPE, true}, {VK_ESCAPE, false}});

    // Closing the output window ends the program, its other windows with
    // it.
    PostMessageW(output, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(10s), 0);
}

TEST_F(Scr, WithoutArgumentsTheProgramOpensItsOwnWindowAndPlaysTheMovie)
{
    const Program program(L"", true);
    ASSERT_TRUE(program.started());
    program.resume();
    std::vector<HWND> windows;
    ASSERT_TRUE(pumpUntil(
        [&] {
            windows = topLevelWindows(program.id());
            return !windows.empty();
        },
        20s));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(pumpUntil([&] { return program.traced("frame") >= 3; }, 20s)) << program.standardError();
    PostMessageW(windows[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitCode(10s), 0);
}

} // namespace
