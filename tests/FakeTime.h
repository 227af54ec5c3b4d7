#pragma once

// Time that passes only when a test says so: the movie's clock and the
// event loop's timers in one. Running the timer due next moves the clock to
// its moment, so a frame wait of 40 ms and a pause of 3 s cost the test
// nothing, and a test steps the movie exactly as its timers would, in the
// same order every run.

#include "program/MovieTimer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class FakeTime : public program::MovieClock, public program::MovieTimers {
public:
    time_point now() const override { return now_; }

    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override
    {
        return std::make_unique<Timer>(*this, std::move(timeout));
    }

    // Runs the active timer that is due first (of two due at once, the one
    // made first), with the clock moved on to its moment. False when no
    // timer is active.
    bool runNext()
    {
        Timer *next = nullptr;
        for (Timer *t : timers_)
            if (t->active_ && (!next || t->due_ < next->due_))
                next = t;
        if (!next)
            return false;
        now_ = std::max(now_, next->due_);
        next->active_ = false;
        next->timeout_();
        return true;
    }

    // Lets `span` pass, running every timer that falls due on the way.
    void advance(std::chrono::milliseconds span)
    {
        const time_point end = now_ + span;
        for (;;) {
            const Timer *next = nullptr;
            for (const Timer *t : timers_)
                if (t->active_ && t->due_ <= end && (!next || t->due_ < next->due_))
                    next = t;
            if (!next)
                break;
            runNext();
        }
        now_ = std::max(now_, end);
    }

    // Runs timers until `done` holds; false when it never did within
    // `limit` timer runs, or no timer was left to run.
    template <typename Pred> bool runUntil(Pred done, int limit = 100000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            if (!runNext())
                return done();
        }
        return done();
    }

    int activeTimers() const
    {
        return static_cast<int>(
            std::count_if(timers_.begin(), timers_.end(), [](const Timer *t) { return t->active_; }));
    }

private:
    class Timer : public program::MovieTimer {
    public:
        Timer(FakeTime &time, std::function<void()> timeout)
            : time_(time)
            , timeout_(std::move(timeout))
        {
            time_.timers_.push_back(this);
        }
        ~Timer() override { std::erase(time_.timers_, this); }
        void start(std::chrono::milliseconds wait) override
        {
            active_ = true;
            due_ = time_.now_ + wait;
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

        FakeTime &time_;
        std::function<void()> timeout_;
        bool active_ = false;
        time_point due_{};
    };

    // Not at the clock's epoch: a time point of zero means nothing special.
    time_point now_ = time_point{} + std::chrono::hours(1);
    std::vector<Timer *> timers_;
};
