#pragma once

// What every front end's Info window must do the same, stated once and run
// against each implementation of program::InfoView (the fake, Qt, Win32,
// the page) through a small driver.
//
// InfoViewContract: one window at its stored place with the whole text, the
// text box filling the client area at every size, back to the text's start
// on every show, the close by the user reported once and the next show
// making it afresh.
// InfoWindowContract: what a real window adds: its title and colour, no
// minimise button, a text that can be selected but not changed, both
// scroll bars and no wrapping.
//
// A driver is a class made afresh for each test, for the window it made
// last:
//   program::ViewPtr<program::InfoView> make(program::InfoWindow &model);
//   std::string shownText() const;        the box's lines joined by CR LF
//   program::PixelRect textBox() const;   the box's place in the client area
//   program::PixelSize clientSize() const;
//   void userResize(program::PixelSize);  the user makes the client area so large
//   void scrollToEnd();                   the user scrolls to the text's end
//   bool atStart() const;                 the view and the cursor at the start
//   void userClose();
//   bool gone() const;                    the window it made last is no more
//   int windows() const;                  Info windows open
//   static constexpr bool kAnyClientSize; the windows take any size, however
//                                         large or small
// and for InfoWindowContract also:
//   std::string title() const;
//   Colour background() const;
//   bool minimiseBox() const; bool maximiseBox() const;
//   void type(std::string_view);          keys typed into the box
//   bool selectAll();                     true when the whole text is then selected
//   bool readOnly() const; bool bothScrollBars() const; bool wraps() const;

#include "contract/Printing.h"
#include "program/InfoWindow.h"
#include "program/Views.h"
#include "render/DrawingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace contract {

template <typename Driver> class InfoFixture : public ::testing::Test {
protected:
    // Opens the window as the panel's "Info" does.
    program::InfoView *show()
    {
        info.subShowInfo();
        return info.view();
    }

    program::PixelSize storedClient() const
    {
        const program::ScreenMetrics m = info.view()->screenMetrics();
        return program::PixelSize{m.toPixelsX(program::kInfoClientWidth), m.toPixelsY(program::kInfoClientHeight)};
    }

    Driver driver;
    program::InfoWindow info{[this](program::InfoWindow &i) { return driver.make(i); }};
};

template <typename Driver> class InfoViewContract : public InfoFixture<Driver> {};
TYPED_TEST_SUITE_P(InfoViewContract);

// One window, at its stored place and size, with every line of the text
// (CR LF pairs are line breaks, not characters); showing it again keeps
// the one window.
TYPED_TEST_P(InfoViewContract, OpensOnceInItsStoredPlaceWithTheText)
{
    EXPECT_EQ(this->info.view(), nullptr) << "a window before the first show";
    program::InfoView *view = this->show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    const program::ScreenMetrics m = view->screenMetrics();
    EXPECT_EQ(this->driver.clientSize(), this->storedClient());
    EXPECT_EQ(view->clientSize(), this->storedClient());
    EXPECT_EQ(view->frame().x, m.toPixelsX(program::kInfoLeft));
    EXPECT_EQ(view->frame().y, m.toPixelsY(program::kInfoTop));
    const std::string text = this->driver.shownText();
    EXPECT_EQ(text, program::infoText());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << "26 lines";
    EXPECT_EQ(this->driver.textBox(), (program::PixelRect{0, 0, this->storedClient().width,
                                                          this->storedClient().height}));

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(this->show(), view);
    EXPECT_EQ(this->driver.windows(), 1);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(this->driver.shownText(), program::infoText());
}

// The text box fills the client area at every size the user gives it:
// sizes any window system gives a window, and sizes far beyond the screen
// and far below what a layout would allow, which a window system that
// keeps its windows within limits of its own (Win32's smallest and largest
// tracking sizes) bounds. Where the driver says its windows take any size
// (Driver::kAnyClientSize), the client area is each size asked for.
TYPED_TEST_P(InfoViewContract, TheTextBoxFillsTheClientAreaAtEverySize)
{
    ASSERT_NE(this->show(), nullptr);
    const struct {
        const char *name;
        int width, height;
        bool beyondLimits;
    } sizes[] = {{"Wide", 1000, 150, false}, {"Narrow", 130, 500, false}, {"High", 300, 700, false},
                 {"Low", 500, 60, false},    {"VeryWide", 3000, 120, true}, {"VeryNarrow", 12, 300, true},
                 {"VeryHigh", 300, 2000, true}, {"VeryLow", 300, 6, true}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.name);
        this->driver.userResize(program::PixelSize{size.width, size.height});
        const program::PixelSize client = this->driver.clientSize();
        if (!size.beyondLimits || TypeParam::kAnyClientSize) {
            EXPECT_EQ(client, (program::PixelSize{size.width, size.height}));
        }
        EXPECT_EQ(this->driver.textBox(), (program::PixelRect{0, 0, client.width, client.height}));
    }
}

// Scrolled to the end, the text shows from its start again on the next
// show.
TYPED_TEST_P(InfoViewContract, ShowingAgainReturnsTheViewToTheStart)
{
    ASSERT_NE(this->show(), nullptr);
    this->driver.scrollToEnd();
    ASSERT_FALSE(this->driver.atStart()); // the stored size shows only a few lines
    this->show();
    EXPECT_TRUE(this->driver.atStart());
}

// The user closing the window frees it; the next show makes a new one in
// the stored size, whatever size the old one had, with the whole text.
TYPED_TEST_P(InfoViewContract, ClosingByTheUserFreesItAndTheNextShowMakesItAfresh)
{
    ASSERT_NE(this->show(), nullptr);
    this->driver.userResize(program::PixelSize{200, 100});
    this->driver.userClose();
    EXPECT_EQ(this->info.view(), nullptr);
    EXPECT_TRUE(this->driver.gone());
    EXPECT_EQ(this->driver.windows(), 0);

    program::InfoView *view = this->show();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(this->driver.clientSize(), this->storedClient());
    EXPECT_EQ(this->driver.textBox(), (program::PixelRect{0, 0, this->storedClient().width,
                                                          this->storedClient().height}));
    EXPECT_EQ(this->driver.shownText(), program::infoText());
    EXPECT_EQ(this->driver.windows(), 1);
}

TYPED_TEST_P(InfoViewContract, ClosingByTheProgramFreesIt)
{
    ASSERT_NE(this->show(), nullptr);
    this->info.close();
    EXPECT_EQ(this->info.view(), nullptr);
    EXPECT_TRUE(this->driver.gone());
    EXPECT_EQ(this->driver.windows(), 0);
}

REGISTER_TYPED_TEST_SUITE_P(InfoViewContract, OpensOnceInItsStoredPlaceWithTheText,
                            TheTextBoxFillsTheClientAreaAtEverySize, ShowingAgainReturnsTheViewToTheStart,
                            ClosingByTheUserFreesItAndTheNextShowMakesItAfresh, ClosingByTheProgramFreesIt);

template <typename Driver> class InfoWindowContract : public InfoFixture<Driver> {};
TYPED_TEST_SUITE_P(InfoWindowContract);

// "InfoText", white, and no minimise button (it can be maximised and
// resized).
TYPED_TEST_P(InfoWindowContract, IsAWhiteWindowInfoTextWithoutAMinimiseButton)
{
    ASSERT_NE(this->show(), nullptr);
    EXPECT_EQ(this->driver.title(), program::kInfoTitle);
    EXPECT_EQ(this->driver.background(), (Colour{0xFFFFFF}));
    EXPECT_FALSE(this->driver.minimiseBox());
    EXPECT_TRUE(this->driver.maximiseBox());
}

// The text can be selected but not changed; both scroll bars, no line
// wrapped.
TYPED_TEST_P(InfoWindowContract, TheTextCanBeSelectedButNotChanged)
{
    ASSERT_NE(this->show(), nullptr);
    EXPECT_TRUE(this->driver.readOnly());
    EXPECT_TRUE(this->driver.bothScrollBars());
    EXPECT_FALSE(this->driver.wraps());
    this->driver.type("xyz");
    EXPECT_EQ(this->driver.shownText(), program::infoText());
    EXPECT_TRUE(this->driver.selectAll());
}

REGISTER_TYPED_TEST_SUITE_P(InfoWindowContract, IsAWhiteWindowInfoTextWithoutAMinimiseButton,
                            TheTextCanBeSelectedButNotChanged);

} // namespace contract
