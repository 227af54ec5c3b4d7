// tirel under Debian's XScreenSaver daemon on a virtual X display (run under
// Xvfb by CTest). The daemon refuses to run savers as root, so it runs as
// the unprivileged user nobody, with a home folder of its own holding a
// settings file whose one saver is a copy of tirel that user may run.
// Activated, the screen shows the movie centred and tirel has no window of
// its own; deactivated, tirel has ended.
#include "SaverHost.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace e2e;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// The live (not zombie) processes whose program is `path`.
std::vector<pid_t> runningProcessesOf(const std::string &path)
{
    std::vector<pid_t> found;
    DIR *proc = opendir("/proc");
    if (!proc)
        return found;
    while (const dirent *entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        std::ifstream cmdline(dir + "/cmdline");
        std::string argv0;
        std::getline(cmdline, argv0, '\0');
        if (argv0 != path)
            continue;
        std::ifstream stat(dir + "/stat");
        std::string statLine;
        std::getline(stat, statLine);
        const auto close = statLine.rfind(')');
        if (close != std::string::npos && close + 2 < statLine.size() && statLine[close + 2] != 'Z')
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// The window named in a process's XSCREENSAVER_WINDOW.
std::optional<std::uint32_t> hostWindowOf(pid_t pid)
{
    std::ifstream variables("/proc/" + std::to_string(pid) + "/environ");
    const std::string name = "XSCREENSAVER_WINDOW=";
    for (std::string entry; std::getline(variables, entry, '\0');)
        if (entry.rfind(name, 0) == 0)
            return std::uint32_t(std::stoul(entry.substr(name.size()), nullptr, 0));
    return std::nullopt;
}

// A folder of the test's own, with everything in it, removed at the end.
class Workspace {
public:
    Workspace()
    {
        char pattern[] = "/tmp/tirel-xscreensaver.XXXXXX";
        if (mkdtemp(pattern))
            root_ = pattern;
    }
    ~Workspace()
    {
        std::error_code ignored;
        if (!root_.empty())
            fs::remove_all(root_, ignored);
    }
    const fs::path &root() const { return root_; }

private:
    fs::path root_;
};

class XScreenSaverHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << "no X display";
        for (const char *tool : {"/usr/bin/xscreensaver", "/usr/bin/xscreensaver-command"})
            if (access(tool, X_OK) != 0)
                GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it)";
        asRoot_ = geteuid() == 0;
        if (asRoot_ && access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "setpriv is missing: the daemon cannot be run as an unprivileged user";
        ASSERT_FALSE(work_.root().empty());

        // The saver where the daemon's user may run it.
        const fs::path bin = work_.root() / "bin";
        const fs::path home = work_.root() / "home";
        fs::create_directories(bin);
        fs::create_directories(home);
        saver_ = (bin / "tirel").string();
        fs::copy_file(tirelPath(), saver_);
        const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        for (const fs::path &p : {work_.root(), bin, fs::path(saver_)})
            fs::permissions(p, readable);

        // Its settings: tirel the one saver, shown at once when activated,
        // no lock, no fading.
        std::ofstream(home / ".xscreensaver") << "mode: one\n"
                                                 "selected: 0\n"
                                                 "lock: False\n"
                                                 "splash: False\n"
                                                 "fade: False\n"
                                                 "unfade: False\n"
                                                 "timeout: 1:00:00\n"
                                                 "programs: "
                                              << saver_ << " --root\n";
        environment_ = {"HOME=" + home.string(), "PATH=/usr/bin:/bin"};
        for (const std::string &entry : childEnvironment()) {
            for (const char *keep : {"DISPLAY=", "ASAN_OPTIONS=", "LSAN_OPTIONS=", "UBSAN_OPTIONS="})
                if (entry.rfind(keep, 0) == 0)
                    environment_.push_back(entry);
        }
        // The display's key, where the daemon's user may read it.
        if (const char *authority = std::getenv("XAUTHORITY"); authority && *authority) {
            const fs::path copy = home / ".Xauthority";
            fs::copy_file(authority, copy);
            environment_.push_back("XAUTHORITY=" + copy.string());
        }
        if (asRoot_) {
            // The daemon runs as nobody and must read its home.
            for (const auto &entry : fs::recursive_directory_iterator(home))
                ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
            ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0) << home;
        }

        daemon_ = start({"xscreensaver", "-no-splash"}, work_.root() / "xscreensaver.log");
        ASSERT_GT(daemon_, 0) << "xscreensaver did not start";
    }

    void TearDown() override
    {
        if (daemon_ > 0) {
            command("-exit");
            int status = 0;
            if (!pollFor([&] { return waitpid(daemon_, &status, WNOHANG) == daemon_; }, 5s)) {
                kill(daemon_, SIGKILL);
                waitpid(daemon_, &status, 0);
            }
        }
        for (pid_t pid : runningProcessesOf(saver_))
            kill(pid, SIGKILL);
        if (HasFailure()) {
            std::ifstream log(work_.root() / "xscreensaver.log");
            std::cerr << "xscreensaver's log:\n" << log.rdbuf();
        }
    }

    // Starts a program of the daemon's user in the workspace; its output
    // goes to `log`.
    pid_t start(const std::vector<std::string> &command, const fs::path &log)
    {
        std::vector<std::string> argv;
        if (asRoot_)
            argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        argv.insert(argv.end(), command.begin(), command.end());
        if (!asRoot_)
            argv.front() = "/usr/bin/" + argv.front();
        std::vector<char *> rawArgv = nullTerminated(argv);
        std::vector<char *> rawEnv = nullTerminated(environment_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, work_.root().c_str());
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, rawArgv.data(), rawEnv.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // xscreensaver-command with one option; true when it succeeded.
    bool command(const std::string &option)
    {
        const pid_t pid = start({"xscreensaver-command", option}, work_.root() / "command.log");
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    XConnection &x = display();
    Workspace work_;
    bool asRoot_ = false;
    std::string saver_;
    std::vector<std::string> environment_;
    pid_t daemon_ = -1;
};

TEST_F(XScreenSaverHost, ActivatedShowsTheMovieDeactivatedEndsIt)
{
    // The daemon answers once it is up.
    ASSERT_TRUE(pollFor([&] { return command("-activate"); }, patience())) << "xscreensaver-command -activate failed";

    std::vector<pid_t> savers;
    ASSERT_TRUE(pollFor([&] { return (savers = runningProcessesOf(saver_)).size() == 1; }, patience()))
        << savers.size() << " copies of tirel running";

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::string why;
    QImage screen;
    const bool shown = pollFor(
        [&] {
            screen = SaverWindow::grabDrawable(c, root);
            return showsTheMovie(screen, why);
        },
        patience());
    xcb_disconnect(c);
    keepShot(screen, "xscreensaver");
    EXPECT_TRUE(shown) << why;
    // The host marks its own window with the saver's process id; any other
    // window so marked would be the program's own.
    const std::optional<std::uint32_t> host = hostWindowOf(savers.front());
    ASSERT_TRUE(host.has_value()) << "no XSCREENSAVER_WINDOW in tirel's environment";
    for (const XWindow &w : x.windowsOf(savers.front()))
        EXPECT_EQ(w.id, *host) << "tirel opened a window of its own: " << w.title;

    ASSERT_TRUE(command("-deactivate")) << "xscreensaver-command -deactivate failed";
    EXPECT_TRUE(pollFor([&] { return runningProcessesOf(saver_).empty(); }, patience()))
        << "tirel still runs after the saver was deactivated";
}

} // namespace
