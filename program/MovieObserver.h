#pragma once

#include <chrono>

namespace program {

// Watches the running movie from outside, for measuring it: each frame
// drawn, each wait the movie schedules and each time a finished frame is
// put on the screen. The program calls it only where one is installed.
class MovieObserver {
public:
    virtual ~MovieObserver() = default;
    virtual void frameDrawn() = 0;
    virtual void waitScheduled(std::chrono::milliseconds wait) = 0;
    virtual void areaPainted() = 0;
};

} // namespace program
