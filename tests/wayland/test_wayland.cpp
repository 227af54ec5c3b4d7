// The real tirel as a native Wayland client of weston, with the toolkit's
// own window decorations: the movie's frames, the output window's outer
// frame within the screen in automatic mode, and, where weston can take
// input (its X11 back end on a virtual X server, driven by xdotool), the
// menu by keyboard, the Info window through the panel's keyboard focus and
// the close button ending the program with status 0.
//
// Each compositor gets a private runtime folder; weston, the X server and
// the program are killed when the test ends, and with the test if it dies.
// What the compositor shows is asked of weston itself: its scene graph (a
// debug stream) lists every window with its title, owner and place.
#include "Patience.h"

#include <QLibraryInfo>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Automatic mode: the outer frame spans the screen's width and 0.95 of its
// height (729.6 pixels).
constexpr int kOuterHeight = 730;
// The X server's screen beyond weston's output, right and below.
constexpr int kXMargin = 40;
// The output window's title: a blank.
const std::string kOutputTitle = " ";

using test_wait::patience;
using test_wait::pollFor;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool onPath(const std::string &name)
{
    const char *path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Environment variables to change for a child: a value, or none to remove.
using Changes = std::map<std::string, std::optional<std::string>>;

std::vector<std::string> environmentWith(const Changes &changes)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('='))))
            env.push_back(entry);
    }
    for (const auto &[name, value] : changes)
        if (value)
            env.push_back(name + "=" + *value);
    return env;
}

std::vector<char *> nullTerminated(const std::vector<std::string> &strings)
{
    std::vector<char *> raw;
    for (const std::string &s : strings)
        raw.push_back(const_cast<char *>(s.c_str()));
    raw.push_back(nullptr);
    return raw;
}

// A child process, looked up on PATH. It is killed with the test if the
// test dies, and ended (SIGTERM, then SIGKILL) and reaped when the object
// goes. Its standard output and error go to `output` when given;
// `passFd`, when not -1, is handed to it as descriptor 3.
class Process {
public:
    Process(const std::vector<std::string> &argv, const std::vector<std::string> &env, const fs::path &output = {},
            int passFd = -1)
    {
        std::vector<char *> rawArgv = nullTerminated(argv);
        std::vector<char *> rawEnv = nullTerminated(env);
        const pid_t parent = getpid();
        const int out = output.empty() ? -1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            if (out >= 0) {
                dup2(out, STDOUT_FILENO);
                dup2(out, STDERR_FILENO);
            }
            if (passFd == 3)
                fcntl(3, F_SETFD, 0);
            else if (passFd >= 0)
                dup2(passFd, 3);
            execvpe(rawArgv[0], rawArgv.data(), rawEnv.data());
            _exit(127);
        }
        if (out >= 0)
            close(out);
    }
    ~Process() { stop(); }
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    bool running()
    {
        if (pid_ <= 0 || status_)
            return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = status;
        return !status_;
    }

    // The wait status once the process has ended within `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit)
    {
        pollFor([this] { return !running(); }, limit);
        return status_;
    }

    void stop()
    {
        if (!running())
            return;
        kill(pid_, SIGTERM);
        if (!waitForExit(5s)) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = status;
        }
    }

    static std::string describe(std::optional<int> status)
    {
        if (!status)
            return "still running";
        if (WIFEXITED(*status))
            return "exit status " + std::to_string(WEXITSTATUS(*status));
        if (WIFSIGNALED(*status))
            return std::string("killed by ") + strsignal(WTERMSIG(*status));
        return "wait status " + std::to_string(*status);
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end within `limit`; its output when it exits 0.
std::optional<std::string> runTool(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                                   const fs::path &output, std::chrono::milliseconds limit = 10s)
{
    Process tool(argv, env, output);
    const std::optional<int> status = tool.waitForExit(limit);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        return std::nullopt;
    return readFile(output);
}

// A window as weston shows it: its surface's rectangle on the screen,
// decorations drawn by the client included.
struct View {
    std::string role;  // xdg_toplevel, xdg_popup, ...
    std::string title; // a top-level window's title
    long pid = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    std::string describe() const
    {
        return role + " '" + title + "' (" + std::to_string(x0) + ", " + std::to_string(y0) + ") -> (" +
               std::to_string(x1) + ", " + std::to_string(y1) + ")";
    }
};

// weston's scene graph, topmost view first:
//   View 2 (role xdg_toplevel, PID 5897, surface ID 16, top-level window ' ' of tirel, 0x...):
//           position: (0, 33) -> (1024, 763)
std::vector<View> parseSceneGraph(const std::string &text)
{
    static const std::regex head(R"(^\s*View \d+ \(role ([^,]+), PID (\d+),(.*)$)");
    static const std::regex title(R"(top-level window '(.*)' of )");
    static const std::regex place(R"(^\s*position: \((-?[\d.]+), (-?[\d.]+)\) -> \((-?[\d.]+), (-?[\d.]+)\))");
    std::vector<View> views;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, m, head)) {
            View v;
            v.role = m[1];
            v.pid = std::stol(m[2]);
            const std::string rest = m[3];
            if (std::smatch t; std::regex_search(rest, t, title))
                v.title = t[1];
            views.push_back(v);
        } else if (!views.empty() && std::regex_search(line, m, place)) {
            View &v = views.back();
            v.x0 = int(std::lround(std::stod(m[1])));
            v.y0 = int(std::lround(std::stod(m[2])));
            v.x1 = int(std::lround(std::stod(m[3])));
            v.y1 = int(std::lround(std::stod(m[4])));
        }
    }
    return views;
}

// The place of the close button of Qt's own decorations ("bradient"): an
// 18-pixel square 8 pixels from the window's right edge, in the middle of
// the 30-pixel title bar.
std::pair<int, int> closeButton(const View &v)
{
    return {v.x1 - 8 - 9, v.y0 + 15};
}

// The X server that weston's X11 back end shows its output in, and takes
// its input from; its display number comes from the server itself. Its
// screen is larger than weston's window at its top-left corner, so that
// the pointer can leave that window and enter it again.
class XServer {
public:
    explicit XServer(const fs::path &log)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        // Descriptor 3 in the server is the pipe's end without close-on-exec.
        process_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                  std::to_string(kScreenWidth + kXMargin) + "x" +
                                                      std::to_string(kScreenHeight + kXMargin) + "x24",
                                                  "-nolisten", "tcp"},
                         environmentWith({}), log, fds[1]);
        close(fds[1]);
        std::string number;
        const auto end = std::chrono::steady_clock::now() + patience();
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (std::chrono::steady_clock::now() < end && process_->running()) {
            char c;
            const ssize_t n = read(fds[0], &c, 1);
            if (n == 1 && c == '\n')
                break;
            if (n == 1)
                number += c;
            else
                std::this_thread::sleep_for(20ms);
        }
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    const std::string &display() const { return display_; }

private:
    std::optional<Process> process_;
    std::string display_;
};

// weston in a private runtime folder, on its headless back end or on an X
// server, with the debug protocol that lets the test read its scene graph.
class Weston {
public:
    Weston(const fs::path &dir, const std::string &display = {}) : dir_(dir)
    {
        runtime_ = dir / "runtime";
        fs::create_directory(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        Changes changes{{"XDG_RUNTIME_DIR", runtime_.string()}, {"WAYLAND_DISPLAY", std::nullopt}};
        std::vector<std::string> argv{"weston"};
        if (display.empty()) {
            argv.push_back("--backend=headless-backend.so");
            changes["DISPLAY"] = std::nullopt;
        } else {
            argv.push_back("--backend=x11-backend.so");
            changes["DISPLAY"] = display;
        }
        const std::vector<std::string> options{"--use-pixman",
                                               "--width=" + std::to_string(kScreenWidth),
                                               "--height=" + std::to_string(kScreenHeight),
                                               "--socket=" + std::string(kSocket),
                                               "--idle-time=0",
                                               "--no-config",
                                               "--debug"};
        argv.insert(argv.end(), options.begin(), options.end());
        env_ = environmentWith(changes);
        process_.emplace(argv, env_, dir / "weston.log");
    }

    // Waits until weston answers on its socket.
    bool ready()
    {
        return pollFor([this] { return !process_->running() || sceneGraph().has_value(); }, patience()) &&
               process_->running();
    }
    std::string log() const { return readFile(dir_ / "weston.log"); }

    // The environment a client of this compositor runs in.
    std::vector<std::string> clientEnvironment(Changes changes) const
    {
        changes["XDG_RUNTIME_DIR"] = runtime_.string();
        changes["WAYLAND_DISPLAY"] = std::string(kSocket);
        return environmentWith(changes);
    }

    std::optional<std::string> sceneGraph()
    {
        return runTool({"weston-debug", "scene-graph"}, clientEnvironment({}), dir_ / "scene-graph.txt");
    }
    std::vector<View> views()
    {
        const std::optional<std::string> text = sceneGraph();
        lastSceneGraph_ = text.value_or("(no scene graph)");
        return parseSceneGraph(lastSceneGraph_);
    }
    const std::string &lastSceneGraph() const { return lastSceneGraph_; }

private:
    static constexpr const char *kSocket = "tirel-test";
    fs::path dir_;
    fs::path runtime_;
    std::vector<std::string> env_;
    std::optional<Process> process_;
    std::string lastSceneGraph_;
};

class TirelOnWeston : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tirel-wayland.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Program first, then the compositor, then its X server.
        tirel_.reset();
        weston_.reset();
        x_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void startWeston(const std::string &display = {})
    {
        weston_.emplace(dir_, display);
        ASSERT_TRUE(weston_->ready()) << "weston did not start:\n" << weston_->log();
    }

    void startTirel()
    {
        Changes changes{{"QT_QPA_PLATFORM", "wayland"},
                        {"QT_WAYLAND_DECORATION", "bradient"},
                        {"TIREL_TRACE", "1"},
                        {"DISPLAY", std::nullopt}};
#ifdef TIREL_LSAN_SUPPRESSIONS
        // The leak checker at the program's end passes over what system
        // libraries keep for the life of the process.
        const char *lsanOptions = std::getenv("LSAN_OPTIONS");
        changes["LSAN_OPTIONS"] = std::string(lsanOptions && *lsanOptions ? lsanOptions + std::string(":") : "") +
                                  "suppressions=" TIREL_LSAN_SUPPRESSIONS ":print_suppressions=0";
#endif
        tirel_.emplace(std::vector<std::string>{TIREL_BINARY}, weston_->clientEnvironment(changes),
                       dir_ / "tirel.err");
        ASSERT_TRUE(tirel_->started());
    }

    std::string tirelErrors() const { return readFile(dir_ / "tirel.err"); }

    int framesDrawn() const
    {
        std::istringstream lines(tirelErrors());
        std::string line;
        int n = 0;
        while (std::getline(lines, line))
            if (line.rfind("tirel-trace ", 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, " frame") == 0)
                ++n;
        return n;
    }

    // The program's windows, topmost first.
    std::vector<View> tirelViews()
    {
        std::vector<View> mine;
        for (const View &v : weston_->views())
            if (v.pid == tirel_->pid())
                mine.push_back(v);
        return mine;
    }
    std::optional<View> window(const std::string &title)
    {
        for (const View &v : tirelViews())
            if (v.role == "xdg_toplevel" && v.title == title)
                return v;
        return std::nullopt;
    }
    std::optional<View> outputWindow() { return window(kOutputTitle); }

    // The movie runs, and the output window's outer frame ends up spanning
    // the screen's width and 0.95 of its height, wholly on the screen;
    // after that the movie goes on.
    void expectMovieInAFittingWindow()
    {
        ASSERT_TRUE(pollFor([this] { return framesDrawn() >= 3 || !tirel_->running(); }, patience()) &&
                    tirel_->running())
            << "no movie frames; the program said:\n"
            << tirelErrors();
        std::optional<View> output;
        const bool fits = pollFor(
            [&] {
                output = outputWindow();
                return output && output->x0 >= 0 && output->y0 >= 0 && output->x1 <= kScreenWidth &&
                       output->y1 <= kScreenHeight && output->width() == kScreenWidth &&
                       output->height() == kOuterHeight;
            },
            patience());
        EXPECT_TRUE(fits) << "the output window, " << (output ? output->describe() : "not shown")
                          << ", is not the screen's width and " << kOuterHeight << " pixels high within the "
                          << kScreenWidth << " x " << kScreenHeight << " screen; weston shows:\n"
                          << weston_->lastSceneGraph();
        const int frames = framesDrawn();
        EXPECT_TRUE(pollFor([&] { return framesDrawn() > frames + 2; }, patience()))
            << "the movie stopped after the window was laid out";
    }

    fs::path dir_;
    std::optional<XServer> x_;
    std::optional<Weston> weston_;
    std::optional<Process> tirel_;
};

TEST_F(TirelOnWeston, HeadlessDrawsTheMovieInAWindowWithinTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(startWeston());
    ASSERT_NO_FATAL_FAILURE(startTirel());
    expectMovieInAFittingWindow();
}

// weston's headless back end has no input devices; its X11 back end takes
// the X server's keyboard and pointer, which xdotool drives.
TEST_F(TirelOnWeston, WithInputTheMenuPanelInfoAndCloseButtonWork)
{
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is missing";
    x_.emplace(dir_ / "xvfb.log");
    ASSERT_FALSE(x_->display().empty()) << "Xvfb did not start:\n" << readFile(dir_ / "xvfb.log");
    ASSERT_NO_FATAL_FAILURE(startWeston(x_->display()));

    // weston's output is an X window at the X screen's origin: X and weston
    // coordinates agree. The X keyboard focus is put on it before the
    // program starts (a change of it later makes weston take the keyboard
    // from the program's window and give it back, and the toolkit may not
    // have made the window active again when the next key comes). weston
    // takes the pointer's moves within its window as relative to the last
    // place it knows, so a click first takes the pointer out of the window
    // and back in, where weston learns its place anew.
    const std::vector<std::string> xEnv = environmentWith({{"DISPLAY", x_->display()}});
    const fs::path toolOutput = dir_ / "xdotool.out";
    auto xdotool = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "xdotool");
        return runTool(arguments, xEnv, toolOutput).has_value();
    };
    auto clickAt = [&](int x, int y) {
        return xdotool({"mousemove", "--sync", std::to_string(kScreenWidth + kXMargin / 2),
                        std::to_string(kScreenHeight + kXMargin / 2), "mousemove", "--sync", std::to_string(x),
                        std::to_string(y), "click", "1"});
    };
    auto shown = [&](const std::string &title) {
        return pollFor([&] { return window(title).has_value(); }, patience());
    };
    ASSERT_TRUE(xdotool({"search", "--sync", "--class", "^Weston Compositor$", "windowfocus", "--sync"}));

    ASSERT_NO_FATAL_FAILURE(startTirel());
    ASSERT_NO_FATAL_FAILURE(expectMovieInAFittingWindow());

    // Alt+C opens the menu "control" (a popup), M chooses "manual", which
    // opens the Controls panel. The keys are held until the menu is shown:
    // weston grants a popup its grab only for the latest key event, and
    // xdotool's quick release could come first.
    ASSERT_TRUE(xdotool({"keydown", "alt+c"}));
    const bool menuShown = pollFor(
        [&] {
            for (const View &v : tirelViews())
                if (v.role == "xdg_popup")
                    return true;
            return false;
        },
        patience());
    ASSERT_TRUE(xdotool({"keyup", "alt+c"}));
    ASSERT_TRUE(menuShown) << "Alt+C opened no menu; weston shows:\n" << weston_->lastSceneGraph();
    ASSERT_TRUE(xdotool({"key", "m"}));
    ASSERT_TRUE(shown("Controls")) << "M opened no panel; weston shows:\n" << weston_->lastSceneGraph();

    // The panel opens with the focus on the Curve box; nine tabs (Petals,
    // Tetrah, Enhanced, Orbitals, Assen, More Parameters, Stop, Help, Info)
    // reach the Info button, and the space bar presses it.
    ASSERT_TRUE(xdotool({"key", "--delay", "50", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab",
                         "space"}));
    ASSERT_TRUE(shown("InfoText")) << "the Info button opened no window; weston shows:\n"
                                   << weston_->lastSceneGraph();

    // The output window's close button, clicked where nothing covers it:
    // a window of the program's that lies over it is closed first, by its
    // own close button (where nothing covers that).
    bool clicked = false;
    for (int attempt = 0; attempt < 4 && !clicked; ++attempt) {
        const std::vector<View> views = tirelViews();
        std::optional<View> target = outputWindow();
        ASSERT_TRUE(target) << weston_->lastSceneGraph();
        for (std::size_t depth = 0; depth < views.size(); ++depth) {
            const auto [x, y] = closeButton(*target);
            const auto top = std::find_if(views.begin(), views.end(), [&](const View &v) { return v.contains(x, y); });
            if (top == views.end() || top->title == target->title)
                break;
            target = *top;
        }
        const auto [x, y] = closeButton(*target);
        ASSERT_TRUE(clickAt(x, y));
        clicked = target->title == kOutputTitle;
        if (!clicked)
            pollFor([&] { return tirelViews().size() < views.size(); }, patience());
    }
    ASSERT_TRUE(clicked) << weston_->lastSceneGraph();
    const std::optional<int> status = tirel_->waitForExit(patience());
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "closing the output window ended the program with " << Process::describe(status) << "; it said:\n"
        << tirelErrors();
}

} // namespace

// Skipped as a whole (status 77) where weston, its debug tool or Qt's
// Wayland platform plugin is missing, or when every test skipped itself.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (!onPath("weston") || !onPath("weston-debug")) {
        std::printf("SKIPPED: weston or weston-debug is not installed\n");
        return 77;
    }
    if (!fs::exists(fs::path(plugins.toStdString()) / "platforms" / "libqwayland-generic.so")) {
        std::printf("SKIPPED: Qt's Wayland platform plugin is not installed under %s\n", qPrintable(plugins));
        return 77;
    }
    const int status = RUN_ALL_TESTS();
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    if (status == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        return 77;
    return status;
}
