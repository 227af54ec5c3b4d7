/*
 * Measures frames and processor time, and draws the result as two lines of text in each frame's
 * bottom-left corner. FrameRateMeter keeps the counts, FrameRateCorner keeps the meter and the
 * drawing settings from frame to frame, and FrameRateSurface passes every call to its target. The
 * surface notes each line width and style the drawers set, so they can be restored after the text.
 * The frame is counted and the text drawn when retained drawing is switched off, before the target
 * gets that call.
 */
#include "program/FrameRate.h"

#include "render/StrokeText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace program {

namespace {

// The pixels from the area's edges to the text, in cells.
constexpr int kMarginCells = 2;

} // namespace

std::string frameRateText(double framesPerSecond, double cpuMillisecondsPerFrame)
{
    char text[64];
    // For example, 29.94 and 2.41 give "FPS: 29.9\nCPU: 2.4 ms".
    std::snprintf(text, sizeof text, "FPS: %.1f\nCPU: %.1f ms", framesPerSecond, cpuMillisecondsPerFrame);
    return text;
}

FrameRateMeter::FrameRateMeter(const MovieClock &clock, std::function<long long()> cpuMicroseconds)
    : clock_(clock)
    , cpu_(std::move(cpuMicroseconds))
    , text_("FPS: -\nCPU: - ms")
{}

void FrameRateMeter::frameDone()
{
    const MovieClock::time_point now = clock_.now();
    const long long cpu = cpu_();
    // The first frame only sets the baseline and is not counted.
    if (!started_) {
        // The first frame opens the first second.
        started_ = true;
        since_ = now;
        cpuSince_ = cpu;
        return;
    }
    ++frames_;
    const std::chrono::duration<double> elapsed = now - since_;
    if (elapsed < std::chrono::seconds(1))
        return;
    // Example: 30 frames in 1.02 s, with 72000 µs of processor time, gives 29.4 FPS and 72000 /
    // 1000 / 30 = 2.4 ms. Here frames_ is at least 1, so the division is never by zero.
    text_ = frameRateText(frames_ / elapsed.count(), double(cpu - cpuSince_) / 1000.0 / frames_);
    since_ = now;
    cpuSince_ = cpu;
    frames_ = 0;
}

FrameRateCorner::FrameRateCorner(const MovieClock &clock, std::function<long long()> cpuMicroseconds, Colour ink,
                                 std::function<int()> areaSide, float userScale)
    : meter_(clock, std::move(cpuMicroseconds))
    , ink_(ink)
    , areaSide_(std::move(areaSide))
    , userScale_(userScale)
{}

void FrameRateSurface::setLineWidth(int pixels)
{
    // Noted so that setRetained can restore it after drawing the text.
    corner_.lineWidth_ = pixels;
    target_.setLineWidth(pixels);
}

void FrameRateSurface::setLineStyle(LineStyle style)
{
    corner_.lineStyle_ = style;
    target_.setLineStyle(style);
}

void FrameRateSurface::setRetained(bool on)
{
    if (!on) {
        corner_.meter_.frameDone();
        const int side = corner_.areaSide_();
        // When the side is zero or less, the frame is still counted but no text is drawn.
        if (side > 0) {
            // One pixel to the cell on a preview, two or three on a screen.
            const int cell = std::clamp(side / 320, 1, 3);
            // For example, userScale 10 on a 1000-pixel side gives 0.01.
            const float unit = corner_.userScale_ / float(side); // user units to the pixel
            const int top = side - kMarginCells * cell - (kStrokeLineHeight + 6) * cell;
            target_.setLineWidth(1);
            target_.setLineStyle(LineStyle::Solid);
            drawStrokeText(target_, corner_.meter_.text(), float(kMarginCells * cell) * unit, float(top) * unit,
                           float(cell) * unit, corner_.ink_);
            target_.setLineWidth(corner_.lineWidth_);
            target_.setLineStyle(corner_.lineStyle_);
        }
    }
    // Passed on only after the text is drawn, so the text lands before the target ends its
    // retained drawing.
    target_.setRetained(on);
}

} // namespace program
