/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop: the handler only writes a byte
 * to a non-blocking pipe whose read end a socket notifier watches, and the notifier drains the
 * pipe and calls stop once per wakeup. The destructor restores the default handlers before closing
 * the pipe.
 */
#include "linux/x11/StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace x11 {

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// File-scope because the signal handler cannot reach the object, which is why only one object may
// live at a time.
int stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int)
{
    // The write may change errno, which the interrupted code could be reading.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe holds a stop already.
    [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(std::function<void()> stop)
    : stop_(std::move(stop))
{
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "tirel: the saver cannot answer stop signals: no pipe (%s)\n", std::strerror(errno));
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        while (read(stopPipe[0], bytes, sizeof bytes) > 0) {
        }
        stop_();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kStopSignals)
        sigaction(number, &action, nullptr);
}

StopSignals::~StopSignals()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kStopSignals)
        sigaction(number, &action, nullptr);
    notifier_.reset();
    for (int &fd : stopPipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

} // namespace x11
