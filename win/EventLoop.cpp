#include "win/EventLoop.h"

#include "win/Window.h"

#include <windows.h>

#include <algorithm>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win {

namespace {

// How long after a timer the window system's timer that stands in for it
// in a loop of the window system's falls due: run() sees the timer itself
// first (a wait on objects answers for them before messages) and stops its
// stand-in; the little time between keeps the two apart.
constexpr long long kLateTickMs = 5;

thread_local EventLoop *t_loop = nullptr;

void CALLBACK lateTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (t_loop)
        t_loop->runDueTimers();
}

} // namespace

EventLoop::EventLoop()
{
    t_loop = this;
}

EventLoop::~EventLoop()
{
    if (t_loop == this)
        t_loop = nullptr;
}

std::unique_ptr<program::MovieTimer> EventLoop::create(std::function<void()> timeout)
{
    // An auto-reset (synchronization) timer: the wait that sees it due
    // also resets it.
    bool highResolution = true;
    HANDLE handle = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!handle) {
        // Windows before 10 1803 (and Wine) know no such timer.
        highResolution = false;
        handle = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    }
    if (!handle)
        return nullptr;
    return std::make_unique<WaitableTimer>(*this, handle, highResolution, std::move(timeout));
}

int EventLoop::run()
{
    std::vector<HANDLE> handles;
    std::vector<WaitableTimer *> waiting;
    for (;;) {
        handles.clear();
        waiting.clear();
        for (WaitableTimer *timer : timers_) {
            if (timer->isActive()) {
                handles.push_back(timer->handle());
                waiting.push_back(timer);
            }
        }
        const auto count = static_cast<DWORD>(handles.size());
        // MWMO_INPUTAVAILABLE: also wake for messages that arrived before
        // the wait and were seen, but not removed, by an earlier peek.
        const DWORD woken =
            MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken < WAIT_OBJECT_0 + count) {
            // A frame puts its pixels itself: what else a timeout asks
            // for (a repaint, a message) wakes the next wait at once.
            fire(waiting[woken - WAIT_OBJECT_0]);
            continue;
        }
        if (woken != WAIT_OBJECT_0 + count)
            return 1; // the wait failed: no way to go on
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return static_cast<int>(msg.wParam);
            dispatch(msg);
        }
    }
}

bool EventLoop::mayStartSystemLoop(UINT message)
{
    // Moving the mouse starts nothing; pressing a key or a button (on a
    // menu, a caption, a border, a scroll bar) may.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return true;
    if (message >= WM_NCLBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK)
        return true;
    if (message > WM_MOUSEMOVE && message <= WM_MOUSELAST)
        return true;
    return message == WM_SYSCOMMAND || message == WM_CONTEXTMENU;
}

void EventLoop::dispatch(MSG &msg)
{
    const bool guard = mayStartSystemLoop(msg.message);
    if (guard)
        keepLateTicks(true);
    // The keyboard of a window of controls (Tab, arrows, Space).
    if (!dialogMessage(msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (guard)
        keepLateTicks(false);
}

void EventLoop::keepLateTicks(bool keep)
{
    if (keep ? guarding_++ > 0 : --guarding_ > 0)
        return;
    for (WaitableTimer *timer : timers_) {
        if (keep && timer->isActive())
            timer->startLateTick();
        else if (!keep)
            timer->stopLateTick();
    }
}

void EventLoop::runDueTimers()
{
    // A timeout may start, stop, create or destroy timers: go by a copy,
    // and only to timers that still exist.
    const std::vector<WaitableTimer *> timers = timers_;
    for (WaitableTimer *timer : timers) {
        if (owns(timer) && timer->isActive() && WaitForSingleObject(timer->handle(), 0) == WAIT_OBJECT_0)
            fire(timer);
    }
}

void EventLoop::fire(WaitableTimer *timer)
{
    // A timer stopped after it fell due, before the loop saw it, stays
    // quiet.
    if (!timer->active_)
        return;
    timer->active_ = false;
    timer->stopLateTick();
    timer->timeout_();
}

bool EventLoop::owns(const WaitableTimer *timer) const
{
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

WaitableTimer::WaitableTimer(EventLoop &loop, void *handle, bool highResolution, std::function<void()> timeout)
    : loop_(loop)
    , handle_(handle)
    , highResolution_(highResolution)
    , timeout_(std::move(timeout))
{
    loop_.timers_.push_back(this);
}

WaitableTimer::~WaitableTimer()
{
    stopLateTick();
    CancelWaitableTimer(handle_);
    CloseHandle(handle_);
    std::erase(loop_.timers_, this);
}

void WaitableTimer::start(std::chrono::milliseconds wait)
{
    // A due time below zero is relative, in units of 100 ns.
    LARGE_INTEGER due;
    due.QuadPart = -std::max<long long>(1, static_cast<long long>(wait.count()) * 10000);
    // A running timer that fell due unseen is reset first, so it waits
    // afresh. (One that ran its timeout, or was stopped, is reset.)
    if (active_)
        WaitForSingleObject(handle_, 0);
    due_ = std::chrono::steady_clock::now() + wait;
    active_ = SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE) != 0;
    if (active_ && loop_.guarding_ > 0)
        startLateTick();
    else
        stopLateTick();
}

void WaitableTimer::startLateTick()
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due_ - std::chrono::steady_clock::now()).count();
    const auto late = static_cast<UINT>(std::clamp<long long>(left + kLateTickMs, kLateTickMs, USER_TIMER_MAXIMUM));
    lateTick_ = SetTimer(nullptr, lateTick_, late, lateTick);
}

void WaitableTimer::stop()
{
    active_ = false;
    stopLateTick();
    CancelWaitableTimer(handle_);
    // Cancelling leaves a timer that fell due signalled: take that away.
    WaitForSingleObject(handle_, 0);
}

void WaitableTimer::stopLateTick()
{
    if (lateTick_)
        KillTimer(nullptr, lateTick_);
    lateTick_ = 0;
}

} // namespace win
