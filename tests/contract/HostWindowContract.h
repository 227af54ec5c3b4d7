#pragma once

// What every screen-saver host's window must do the same, stated once and
// run against each implementation of program::HostWindow (the fake, the
// Win32 preview's child window, the X11 host window, the page's saver
// canvas) through a small driver that plays the host and reads back what
// the window shows. Whoever draws on the window reads its size() first: a
// window may take its size only then (the page's canvas does).
//
// HostWindowContract: the host's size, what is filled and put shown pixel
// for pixel, and the host's new size followed.
// DesktopHostWindowContract: what a desktop host adds (the fake, X11,
// Win32; the page's canvas is never covered and lasts as long as the
// page): lost content reported, and the host's end of its window.
//
// A driver is a class made afresh for each test, for the window it made:
//   std::unique_ptr<program::HostWindow> make(program::PixelSize size);
//       the host's window of that size, the program's window on it
//   std::vector<std::uint32_t> shown();   what the window shows, 0xRRGGBB,
//                                         row by row, after the event loop ran
//   void hostResize(program::PixelSize);  the host gives its window a new size
//   void settle();                        runs what the event loop has waiting
// and for DesktopHostWindowContract also:
//   void hostCover();                     the host covers the window and
//                                         uncovers it: its content is lost
//   void hostDestroy();                   the host destroys its window

#include "contract/Printing.h"
#include "program/HostWindow.h"
#include "raster/Target.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace contract {

// Counts what the host window reports.
class HostEventCounter : public program::HostEvents {
public:
    void hostResized() override { ++resized; }
    void hostExposed() override { ++exposed; }
    void hostGone() override { ++gone; }

    int resized = 0;
    int exposed = 0;
    int gone = 0;
};

// Pixels of `width` x `height`, each its own colour, for putting.
class Pattern {
public:
    Pattern(int width, int height)
        : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        for (std::size_t i = 0; i < pixels_.size(); ++i)
            pixels_[i] = 0xFF000000u | static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFFu);
        target_.pixels = pixels_.data();
        target_.width = width;
        target_.height = height;
        target_.stride = width;
    }
    const raster::Target &target() const { return target_; }
    std::uint32_t at(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width) +
                       static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }

private:
    std::vector<std::uint32_t> pixels_;
    raster::Target target_{};
};

template <typename Driver> class HostWindowFixture : public ::testing::Test {
protected:
    static constexpr program::PixelSize kSize{120, 90};

    void open(program::PixelSize size = kSize)
    {
        window = driver.make(size);
        ASSERT_NE(window, nullptr);
        window->listen(&events);
        driver.settle();
    }

    static std::uint32_t pixel(const std::vector<std::uint32_t> &shown, program::PixelSize size, int x, int y)
    {
        return shown[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)];
    }

    HostEventCounter events;
    Driver driver;
    std::unique_ptr<program::HostWindow> window;
};

template <typename Driver> class HostWindowContract : public HostWindowFixture<Driver> {};
TYPED_TEST_SUITE_P(HostWindowContract);

TYPED_TEST_P(HostWindowContract, HasTheHostsSize)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    EXPECT_EQ(this->window->size(), this->kSize);
    EXPECT_FALSE(this->window->gone());
    EXPECT_EQ(this->events.gone, 0);
}

// What is filled and put shows, pixel for pixel, once flushed: a fill of
// the whole, a fill of a part, and a part of an image put at a place of its
// own.
TYPED_TEST_P(HostWindowContract, ShowsWhatIsFilledAndPut)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    // Read first, as whoever draws on the window does.
    const program::PixelSize size = this->window->size();
    ASSERT_EQ(size, this->kSize);
    const Pattern image(50, 40);
    this->window->fill(program::PixelRect{0, 0, size.width, size.height}, 0x102030);
    this->window->fill(program::PixelRect{5, 60, 30, 20}, 0xC0C0C0);
    this->window->put(image.target(), raster::Rect{10, 5, 50, 35}, 70, 3);
    this->window->flush();

    const std::vector<std::uint32_t> shown = this->driver.shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            std::uint32_t expected = 0x102030;
            if (x >= 5 && x < 35 && y >= 60 && y < 80)
                expected = 0xC0C0C0;
            if (x >= 70 && x < 110 && y >= 3 && y < 33)
                expected = image.at(x - 70 + 10, y - 3 + 5);
            if (this->pixel(shown, size, x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << this->pixel(shown, size, x, y)
                              << " not " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A new size from the host is the window's size from then on; the drawing
// that follows covers it.
TYPED_TEST_P(HostWindowContract, FollowsTheHostsNewSize)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const program::PixelSize wider{160, 70};
    this->driver.hostResize(wider);
    EXPECT_EQ(this->window->size(), wider);
    this->window->fill(program::PixelRect{0, 0, wider.width, wider.height}, 0x00FF00);
    this->window->flush();
    const std::vector<std::uint32_t> shown = this->driver.shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(wider.width) * static_cast<std::size_t>(wider.height));
    EXPECT_EQ(this->pixel(shown, wider, wider.width - 1, wider.height - 1), 0x00FF00u);
    EXPECT_FALSE(this->window->gone());
}

REGISTER_TYPED_TEST_SUITE_P(HostWindowContract, HasTheHostsSize, ShowsWhatIsFilledAndPut, FollowsTheHostsNewSize);

// --- What a desktop host adds ------------------------------------------------

template <typename Driver> class DesktopHostWindowContract : public HostWindowFixture<Driver> {};
TYPED_TEST_SUITE_P(DesktopHostWindowContract);

// Content the host lost is reported, so that it is put again.
TYPED_TEST_P(DesktopHostWindowContract, ReportsLostContent)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const int before = this->events.exposed;
    this->driver.hostCover();
    EXPECT_GT(this->events.exposed, before);
    EXPECT_EQ(this->events.gone, 0);
}

// The host destroying its window is the window's end: gone, and reported
// once.
TYPED_TEST_P(DesktopHostWindowContract, ItsEndIsReportedOnce)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    this->driver.hostDestroy();
    EXPECT_TRUE(this->window->gone());
    this->driver.settle();
    EXPECT_EQ(this->events.gone, 1);
}

// Once no one listens, what the host does reaches no one.
TYPED_TEST_P(DesktopHostWindowContract, ReportsToNoOneOnceNoOneListens)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const int before = this->events.resized + this->events.exposed + this->events.gone;
    this->window->listen(nullptr);
    this->driver.hostCover();
    this->driver.hostDestroy();
    this->driver.settle();
    EXPECT_EQ(this->events.resized + this->events.exposed + this->events.gone, before);
    EXPECT_TRUE(this->window->gone());
}

REGISTER_TYPED_TEST_SUITE_P(DesktopHostWindowContract, ReportsLostContent, ItsEndIsReportedOnce,
                            ReportsToNoOneOnceNoOneListens);

} // namespace contract
