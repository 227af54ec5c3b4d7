// The real tirel.scr, started as a screen-saver host starts it: "/c" ends
// at once without a window; "/p" with a value that is no window ends with 1
// and one line on standard error; "/p" with a pane plays the movie in it
// until the pane goes; with no argument the program opens its own window.
// Needs a display (under Wine: an X display, such as xvfb-run's).

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#ifndef TIREL_SCR
#error "TIREL_SCR names the program under test"
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The program's path as Windows names it: a build on Linux gives a path of
// the Linux side, which Wine shows as drive Z:.
std::wstring programPath()
{
    std::wstring path;
    for (const char *c = TIREL_SCR; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    if (!path.empty() && path[0] == L'\\')
        path = L"Z:" + path;
    return path;
}

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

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
        std::wstring commandLine = L"\"" + programPath() + L"\"";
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
// system's accessibility events: they reach this thread's messages.
class WindowWatch {
public:
    explicit WindowWatch(DWORD processId)
    {
        seen_ = 0;
        hook_ = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, &WindowWatch::event, processId, 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    ~WindowWatch()
    {
        if (hook_)
            UnhookWinEvent(hook_);
    }
    bool hooked() const { return hook_ != nullptr; }
    int windowsSeen() const { return seen_; }

private:
    static void CALLBACK event(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (window && object == OBJID_WINDOW && child == CHILDID_SELF)
            ++seen_;
    }
    static inline int seen_ = 0;
    HWINEVENTHOOK hook_ = nullptr;
};

// A host's preview pane: a window of the test's own.
class Pane {
public:
    Pane()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"TirelTestPane";
        RegisterClassW(&wc);
        window_ = CreateWindowW(L"TirelTestPane", L"preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 50,
                                50, 240, 200, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Pane() { destroy(); }
    Pane(const Pane &) = delete;
    Pane &operator=(const Pane &) = delete;

    HWND get() const { return window_; }
    std::wstring handleText() const
    {
        return std::to_wstring(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window_)));
    }
    void destroy()
    {
        if (window_)
            DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
};

class Scr : public testing::Test {
protected:
    void SetUp() override
    {
        if (underWine() && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0)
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
    RECT paneClient{}, childRect{};
    GetClientRect(pane.get(), &paneClient);
    GetWindowRect(child, &childRect);
    MapWindowPoints(nullptr, pane.get(), reinterpret_cast<POINT *>(&childRect), 2);
    EXPECT_EQ(childRect.left, 0);
    EXPECT_EQ(childRect.top, 0);
    EXPECT_EQ(childRect.right, paneClient.right);
    EXPECT_EQ(childRect.bottom, paneClient.bottom);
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

TEST_F(Scr, OtherArgumentsOpenTheProgramsOwnWindowAndPlayTheMovie)
{
    for (const std::wstring arguments : {L"", L"/s"}) {
        const std::string name(arguments.begin(), arguments.end());
        const Program program(arguments, true);
        ASSERT_TRUE(program.started()) << name;
        program.resume();

        // One window, at the top-left corner, as wide as the screen.
        std::vector<HWND> windows;
        ASSERT_TRUE(pumpUntil(
            [&] {
                windows = topLevelWindows(program.id());
                return !windows.empty();
            },
            20s))
            << name;
        ASSERT_EQ(windows.size(), 1u) << name;
        RECT frame{};
        GetWindowRect(windows[0], &frame);
        EXPECT_EQ(frame.left, 0) << name;
        EXPECT_EQ(frame.top, 0) << name;
        EXPECT_EQ(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN)) << name;

        // The movie's first segment: 26 frames 40 ms apart, then its pause.
        ASSERT_TRUE(pumpUntil([&] { return program.traced("wait 3000") >= 1; }, 30s)) << name << "\n"
                                                                                      << program.standardError();
        EXPECT_EQ(program.traced("frame"), 26) << name;

        // Closing the window ends the program.
        PostMessageW(windows[0], WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exitCode(10s), 0) << name;
    }
}

} // namespace
