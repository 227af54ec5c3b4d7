#pragma once

#include "program/MovieTimer.h"
#include "render/DrawingSurface.h"

#include <functional>
#include <string>

namespace program {

// The text of the frame-rate corner, as the classic hacks' -fps shows it:
// "FPS: 29.9" over "CPU: 2.4 ms", each frame's processor time.
std::string frameRateText(double framesPerSecond, double cpuMillisecondsPerFrame);

// Measures the frame rate and the processor time each frame takes, anew
// once a second or more has passed: what the corner shows changes once a
// second, not with every frame.
class FrameRateMeter {
public:
    // `cpuMicroseconds`: the process's processor time so far.
    FrameRateMeter(const MovieClock &clock, std::function<long long()> cpuMicroseconds);

    // A frame is done.
    void frameDone();
    // Blanks in place of the figures until the first measure.
    const std::string &text() const { return text_; }

private:
    const MovieClock &clock_;
    std::function<long long()> cpu_;
    bool started_ = false;
    MovieClock::time_point since_;
    long long cpuSince_ = 0;
    int frames_ = 0;
    std::string text_;
};

// The frame-rate corner as it is kept from frame to frame: the meter, and
// how its text is drawn: in `ink`, in the area's bottom-left corner, sized
// in whole pixels whatever the area's size, so that it reads alike on a
// preview and on a screen.
class FrameRateCorner {
public:
    // `areaSide`: the drawing area's side in pixels, read at each frame;
    // `userScale`: the edge of its user square.
    FrameRateCorner(const MovieClock &clock, std::function<long long()> cpuMicroseconds, Colour ink,
                    std::function<int()> areaSide, float userScale);

    const FrameRateMeter &meter() const { return meter_; }

private:
    friend class FrameRateSurface;

    FrameRateMeter meter_;
    Colour ink_;
    std::function<int()> areaSide_;
    float userScale_;
    // What the drawers set last, given back once the text is drawn.
    int lineWidth_ = 1;
    LineStyle lineStyle_ = LineStyle::Solid;
};

// A frame's drawing on its way to `target`: passes every drawing call on,
// and as the frame ends (its retained drawing closes) counts the frame and
// draws the corner's text into the target. Made for each frame, with the
// surface the frame goes to.
class FrameRateSurface final : public DrawingSurface {
public:
    FrameRateSurface(FrameRateCorner &corner, DrawingSurface &target)
        : corner_(corner)
        , target_(target)
    {}

    void setScale(float x0, float y0, float x1, float y1) override { target_.setScale(x0, y0, x1, y1); }
    void setLineWidth(int pixels) override;
    void setLineStyle(LineStyle style) override;
    void setPoint(float x, float y, Colour c) override { target_.setPoint(x, y, c); }
    void lineTo(float x, float y, Colour c) override { target_.lineTo(x, y, c); }
    void line(float x1, float y1, float x2, float y2, Colour c) override { target_.line(x1, y1, x2, y2, c); }
    void circle(float x, float y, float r) override { target_.circle(x, y, r); }
    void clear() override { target_.clear(); }
    void setRetained(bool on) override;

private:
    FrameRateCorner &corner_;
    DrawingSurface &target_;
};

} // namespace program
