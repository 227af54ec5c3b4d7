#pragma once

// qt::FontConfigLoading: the system's font configuration read on a thread
// of its own while the toolkit starts.

#include <thread>

namespace qt {

// The first text a window lays out (the output window's menu bar) makes
// the toolkit read the system's font configuration: every configuration
// file and font cache, more work than the rest of the window's start
// together. Begun at once on a thread of its own, it runs beside the
// toolkit's start instead of in the way of the first frame. Waited for in
// wait() (before the first window is laid out, so that the two never read
// it at the same time) or at the latest when this ends.
class FontConfigLoading {
public:
    FontConfigLoading();
    ~FontConfigLoading();
    FontConfigLoading(const FontConfigLoading &) = delete;
    FontConfigLoading &operator=(const FontConfigLoading &) = delete;

    void wait();

private:
    std::thread thread_;
};

} // namespace qt
