#pragma once

// The real tirel binary on an X display, and what a test needs of that
// display: the program's windows, and asking one of them to close as a
// window manager would. Used by the end-to-end tests that CTest runs under
// Xvfb.

#include "Patience.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char **environ;

namespace e2e {

using namespace std::chrono_literals;

inline std::string tirelPath()
{
    return TIREL_BINARY;
}

using test_wait::patience;
using test_wait::pollFor;

// The test's environment for a child. In the sanitizer build the leak
// checker that runs at the child's end is told to pass over what system
// libraries keep for the life of a process.
inline std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    std::string lsanOptions;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "LSAN_OPTIONS=", 13) == 0)
            lsanOptions = *e + 13;
        else
            env.emplace_back(*e);
    }
#ifdef TIREL_LSAN_SUPPRESSIONS
    lsanOptions +=
        std::string(lsanOptions.empty() ? "" : ":") + "suppressions=" TIREL_LSAN_SUPPRESSIONS ":print_suppressions=0";
#endif
    if (!lsanOptions.empty())
        env.push_back("LSAN_OPTIONS=" + lsanOptions);
    return env;
}

inline std::vector<char *> nullTerminated(const std::vector<std::string> &strings)
{
    std::vector<char *> raw;
    raw.reserve(strings.size() + 1);
    for (const std::string &s : strings)
        raw.push_back(const_cast<char *>(s.c_str()));
    raw.push_back(nullptr);
    return raw;
}

// Starts `file` with exactly these argument strings (raw bytes, argv[0]
// included). Returns the process id, or -1.
// `env` replaces the test's environment when given; `stderrPath`, when not
// empty, is the file that takes the child's standard error.
inline pid_t spawn(const std::string &file, const std::vector<std::string> &argv, bool searchPath = false,
                   const std::optional<std::vector<std::string>> &env = std::nullopt,
                   const std::string &stderrPath = {})
{
    const std::vector<std::string> environment = env ? *env : childEnvironment();
    std::vector<char *> rawArgv = nullTerminated(argv);
    std::vector<char *> rawEnv = nullTerminated(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    pid_t pid = -1;
    const int rc = searchPath ? posix_spawnp(&pid, file.c_str(), &actions, nullptr, rawArgv.data(), rawEnv.data())
                              : posix_spawn(&pid, file.c_str(), &actions, nullptr, rawArgv.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs a helper program such as xdotool to its end; true when it exits 0.
inline bool runTool(const std::vector<std::string> &argv)
{
    const pid_t pid = spawn(argv.front(), argv, true);
    if (pid <= 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One run of the real program. A process still running when the object
// goes is killed (by its own id) and reaped, so a failed test leaves
// nothing behind.
class Tirel {
public:
    // `argv` holds the arguments after the program's name; `argv0` is the
    // name the program is given.
    explicit Tirel(const std::vector<std::string> &arguments, std::string argv0 = tirelPath())
    {
        std::vector<std::string> argv{std::move(argv0)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_ = spawn(tirelPath(), argv);
    }
    // With this environment, its standard error going to `stderrPath`.
    Tirel(const std::vector<std::string> &arguments, const std::vector<std::string> &env, const std::string &stderrPath,
          std::string argv0 = tirelPath())
    {
        std::vector<std::string> argv{std::move(argv0)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_ = spawn(tirelPath(), argv, false, env, stderrPath);
    }
    ~Tirel()
    {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    Tirel(const Tirel &) = delete;
    Tirel &operator=(const Tirel &) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }

    // Reaps the process once it has ended; true while it runs.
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

    // An exit through the end of main with status 0.
    static bool cleanExit(std::optional<int> status)
    {
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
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

namespace detail {

// A temporary file's path, for the program's standard error.
inline std::string temporaryFile()
{
    char pattern[] = "/tmp/tirel-e2e-stderr.XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return {};
    close(fd);
    return pattern;
}

// Holds the file before the process that writes to it starts, and removes
// it after the process has been reaped.
struct ErrorFile {
    std::string path = temporaryFile();
    ~ErrorFile()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
};

} // namespace detail

// Environment variables to change for a child: a value, or none to remove
// the variable.
using Changes = std::map<std::string, std::optional<std::string>>;

// The test's environment with these variables changed.
inline std::vector<std::string> changedEnvironment(const Changes &changes)
{
    std::vector<std::string> env;
    for (const std::string &entry : childEnvironment()) {
        const std::string name = entry.substr(0, entry.find('='));
        if (!changes.count(name))
            env.push_back(entry);
    }
    for (const auto &[name, value] : changes)
        if (value)
            env.push_back(name + "=" + *value);
    return env;
}

// The environment change that makes the program write its trace: a line
// "tirel-trace <wall us> <cpu us> frame|wait <ms>|paint" on standard error
// for each movie frame, each wait the movie schedules and each paint of
// the drawing area.
inline Changes traced()
{
    return {{"TIREL_TRACE", "1"}};
}

// The program with these environment variables changed, its standard error
// kept in a file: what it wrote, and the trace lines among it. Killed and
// reaped when the object goes, if it still runs.
class WatchedTirel : private detail::ErrorFile, public Tirel {
public:
    explicit WatchedTirel(const Changes &changes, const std::vector<std::string> &arguments = {},
                          std::string argv0 = tirelPath())
        : Tirel(arguments, changedEnvironment(changes), path, std::move(argv0))
    {}

    // What it wrote to standard error so far.
    std::string errors() const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // How many trace lines of this event it wrote so far, and of these, how
    // many at or after `since` (wall-clock microseconds, as the lines give
    // it).
    int traced(const std::string &event, std::int64_t since = 0) const
    {
        int n = 0;
        forEachTraceLine([&](const std::string &name, std::int64_t wall, long long) {
            n += name == event && wall >= since ? 1 : 0;
        });
        return n;
    }

    // The value of the last "wait" line, in milliseconds; -1 before any.
    long long lastWait() const
    {
        long long last = -1;
        forEachTraceLine([&](const std::string &name, std::int64_t, long long value) {
            if (name == "wait")
                last = value;
        });
        return last;
    }

    // Waits until it has written `count` trace lines of `event` at or
    // after `since`; false when it ended or the patience ran out first.
    bool waitForTrace(const std::string &event, int count, std::int64_t since = 0)
    {
        return pollFor([&] { return !running() || traced(event, since) >= count; }, patience()) &&
               traced(event, since) >= count;
    }

    // The wall clock as the trace lines give it, in microseconds.
    static std::int64_t now()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

private:
    template <typename F> void forEachTraceLine(F each) const
    {
        std::istringstream lines(errors());
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string tag, name;
            std::int64_t wall = 0;
            long long cpu = 0, value = -1;
            if (fields >> tag >> wall >> cpu >> name && tag == "tirel-trace") {
                fields >> value;
                each(name, wall, value);
            }
        }
    }
};

// A client window: its place on the screen and size, and the frame a window
// manager puts round it (left, right, top, bottom; all 0 on a bare display).
struct XWindow {
    xcb_window_t id = XCB_WINDOW_NONE;
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    int frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;

    // The outer frame, decorations included.
    int outerX() const { return x - frameLeft; }
    int outerY() const { return y - frameTop; }
    int outerWidth() const { return width + frameLeft + frameRight; }
    int outerHeight() const { return height + frameTop + frameBottom; }
};

// A connection of the test's own to the display the program shows on.
class XConnection {
public:
    XConnection()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        netWmPid_ = atom("_NET_WM_PID");
        netWmName_ = atom("_NET_WM_NAME");
        utf8String_ = atom("UTF8_STRING");
        wmProtocols_ = atom("WM_PROTOCOLS");
        wmDeleteWindow_ = atom("WM_DELETE_WINDOW");
        netClientList_ = atom("_NET_CLIENT_LIST");
        netClientListStacking_ = atom("_NET_CLIENT_LIST_STACKING");
        netFrameExtents_ = atom("_NET_FRAME_EXTENTS");
        netActiveWindow_ = atom("_NET_ACTIVE_WINDOW");
        netSupportingWmCheck_ = atom("_NET_SUPPORTING_WM_CHECK");
    }
    ~XConnection() { xcb_disconnect(c_); }
    XConnection(const XConnection &) = delete;
    XConnection &operator=(const XConnection &) = delete;

    bool ok() const { return screen_ != nullptr; }
    int screenWidth() const { return screen_->width_in_pixels; }
    int screenHeight() const { return screen_->height_in_pixels; }

    // Whether a window manager runs on the display.
    bool hasWindowManager() { return !windows(screen_->root, netSupportingWmCheck_).empty(); }

    // The mapped top-level windows of the process, at their places on the
    // screen. A window manager lists the clients it manages (they sit inside
    // its frames); on a bare display they are the root window's children.
    std::vector<XWindow> windowsOf(pid_t pid)
    {
        std::vector<XWindow> found;
        for (const xcb_window_t w : topLevels()) {
            if (!viewable(w) || cardinal(w, netWmPid_) != std::optional<std::uint32_t>(std::uint32_t(pid)))
                continue;
            xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
            xcb_translate_coordinates_reply_t *at =
                xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, screen_->root, 0, 0), nullptr);
            if (g && at) {
                XWindow window{w, at->dst_x, at->dst_y, g->width, g->height, title(w)};
                const std::vector<std::uint32_t> extents = cardinals(w, netFrameExtents_, 4);
                if (extents.size() == 4) {
                    window.frameLeft = int(extents[0]);
                    window.frameRight = int(extents[1]);
                    window.frameTop = int(extents[2]);
                    window.frameBottom = int(extents[3]);
                }
                found.push_back(window);
            }
            std::free(g);
            std::free(at);
        }
        return found;
    }

    // Top-level windows from the bottom of the stack to the top.
    std::vector<xcb_window_t> stackingOrder()
    {
        if (hasWindowManager())
            return windows(screen_->root, netClientListStacking_);
        return rootChildren();
    }

    // The window that has the keyboard focus as the window manager reports
    // it (none on a bare display).
    xcb_window_t activeWindow()
    {
        const std::vector<xcb_window_t> active = windows(screen_->root, netActiveWindow_);
        return active.empty() ? xcb_window_t(XCB_WINDOW_NONE) : active.front();
    }

    // The window `w` belongs to (its WM_TRANSIENT_FOR), or none.
    xcb_window_t transientFor(xcb_window_t w)
    {
        const std::vector<xcb_window_t> owner = windows(w, XCB_ATOM_WM_TRANSIENT_FOR);
        return owner.empty() ? xcb_window_t(XCB_WINDOW_NONE) : owner.front();
    }

    std::optional<XWindow> windowOf(pid_t pid, std::string_view withTitle)
    {
        for (XWindow &w : windowsOf(pid))
            if (w.title == withTitle)
                return w;
        return std::nullopt;
    }

    // The program's widest window: the output window spans the screen.
    std::optional<XWindow> widestWindowOf(pid_t pid)
    {
        std::optional<XWindow> widest;
        for (XWindow &w : windowsOf(pid))
            if (!widest || w.width > widest->width)
                widest = w;
        return widest;
    }

    // Asks a window to close as a window manager does: a WM_DELETE_WINDOW
    // message, which the program handles like a click on the close button.
    void askToClose(xcb_window_t w)
    {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = wmProtocols_;
        event.data.data32[0] = wmDeleteWindow_;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(c_);
    }

private:
    // Popups such as an open menu bypass the window manager and stay the
    // root window's children.
    std::vector<xcb_window_t> topLevels()
    {
        if (!hasWindowManager())
            return rootChildren();
        std::vector<xcb_window_t> all = windows(screen_->root, netClientList_);
        for (const xcb_window_t w : rootChildren()) {
            xcb_get_window_attributes_reply_t *a =
                xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
            if (a && a->override_redirect)
                all.push_back(w);
            std::free(a);
        }
        return all;
    }

    std::vector<xcb_window_t> rootChildren()
    {
        std::vector<xcb_window_t> children;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, screen_->root), nullptr);
        if (tree) {
            const xcb_window_t *first = xcb_query_tree_children(tree);
            children.assign(first, first + xcb_query_tree_children_length(tree));
        }
        std::free(tree);
        return children;
    }

    // A property holding a list of windows (type WINDOW).
    std::vector<xcb_window_t> windows(xcb_window_t w, xcb_atom_t property)
    {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_WINDOW, 0, 4096), nullptr);
        std::vector<xcb_window_t> list;
        if (p && p->format == 32) {
            const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(p));
            list.assign(first, first + xcb_get_property_value_length(p) / 4);
        }
        std::free(p);
        return list;
    }

    std::vector<std::uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, std::uint32_t count)
    {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_CARDINAL, 0, count), nullptr);
        std::vector<std::uint32_t> values;
        if (p && p->format == 32) {
            const auto *first = static_cast<const std::uint32_t *>(xcb_get_property_value(p));
            values.assign(first, first + xcb_get_property_value_length(p) / 4);
        }
        std::free(p);
        return values;
    }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    bool viewable(xcb_window_t w)
    {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool result = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return result;
    }

    std::optional<std::uint32_t> cardinal(xcb_window_t w, xcb_atom_t property)
    {
        xcb_get_property_reply_t *p =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<std::uint32_t> value;
        if (p && p->format == 32 && xcb_get_property_value_length(p) >= 4)
            value = *static_cast<const std::uint32_t *>(xcb_get_property_value(p));
        std::free(p);
        return value;
    }

    std::string title(xcb_window_t w)
    {
        const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{netWmName_, utf8String_},
                                                           {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
        for (auto [property, type] : names) {
            xcb_get_property_reply_t *p =
                xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1024), nullptr);
            std::string text;
            const bool found = p && p->type != XCB_ATOM_NONE;
            if (found)
                text.assign(static_cast<const char *>(xcb_get_property_value(p)),
                            static_cast<std::size_t>(xcb_get_property_value_length(p)));
            std::free(p);
            if (found)
                return text;
        }
        return {};
    }

    xcb_connection_t *c_ = nullptr;
    xcb_screen_t *screen_ = nullptr;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
    xcb_atom_t netClientList_ = XCB_ATOM_NONE;
    xcb_atom_t netClientListStacking_ = XCB_ATOM_NONE;
    xcb_atom_t netFrameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t netActiveWindow_ = XCB_ATOM_NONE;
    xcb_atom_t netSupportingWmCheck_ = XCB_ATOM_NONE;
};

// The one connection of the test program, open from first use to the end.
// It also keeps the X server from resetting itself, which it does whenever
// its last client leaves (between two runs of the program, say).
inline XConnection &display()
{
    static XConnection connection;
    return connection;
}

} // namespace e2e
