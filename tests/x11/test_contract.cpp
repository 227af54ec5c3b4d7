// The host window contract on the X11 host window: a window of the test's
// own on the X display, as a screen-saver host (XScreenSaver, xsecurelock)
// gives one, drawn in by x11::openSaverWindow on a connection of its own,
// and read back with GetImage. Needs a display: CTest runs it under Xvfb.
#include "Patience.h"
#include "contract/HostWindowContract.h"
#include "startup/SaverStart.h"
#include "linux/x11/SaverWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class X11HostDriver {
public:
    X11HostDriver()
        : c_(xcb_connect(nullptr, nullptr))
    {
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~X11HostDriver()
    {
        if (!destroyed_ && window_)
            xcb_destroy_window(c_, window_);
        xcb_disconnect(c_);
    }
    X11HostDriver(const X11HostDriver &) = delete;
    X11HostDriver &operator=(const X11HostDriver &) = delete;

    // The host's window, mapped, with a background of its own, as a host
    // makes it.
    std::unique_ptr<program::HostWindow> make(program::PixelSize size)
    {
        window_ = xcb_generate_id(c_);
        const std::uint32_t values[] = {screen_->black_pixel};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen_->root, 0, 0, std::uint16_t(size.width),
                          std::uint16_t(size.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual,
                          XCB_CW_BACK_PIXEL, values);
        xcb_map_window(c_, window_);
        sync();
        x11::Place place;
        place.place = startup::SaverPlace::HostWindow;
        place.window = window_;
        x11::Problem problem;
        auto window = x11::openSaverWindow(place, problem);
        EXPECT_NE(window, nullptr) << problem.reason;
        opened_ = window.get();
        return window;
    }

    // Read back until two reads agree: the program's requests come on a
    // connection of its own, which the server may read after this one.
    std::vector<std::uint32_t> shown()
    {
        std::vector<std::uint32_t> last = grab();
        test_wait::pollFor(
            [&] {
                settle();
                std::vector<std::uint32_t> now = grab();
                const bool same = now == last;
                last = std::move(now);
                return same;
            },
            test_wait::patience());
        return last;
    }
    void hostResize(program::PixelSize size)
    {
        const std::uint32_t values[] = {std::uint32_t(size.width), std::uint32_t(size.height)};
        xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        sync();
        test_wait::pollFor(
            [&] {
                settle();
                return opened_->size() == size;
            },
            test_wait::patience());
    }
    // The host covers its window and uncovers it: the server clears it and
    // tells who watches it.
    void hostCover()
    {
        xcb_clear_area(c_, 1, window_, 0, 0, 0, 0);
        sync();
        settle();
    }
    void hostDestroy()
    {
        xcb_destroy_window(c_, window_);
        destroyed_ = true;
        sync();
        test_wait::pollFor(
            [&] {
                settle();
                return opened_->gone();
            },
            test_wait::patience());
    }
    void settle()
    {
        sync();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private:
    // A round trip: the server has done what this connection asked.
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    std::vector<std::uint32_t> grab()
    {
        const program::PixelSize size = opened_->size();
        std::vector<std::uint32_t> pixels;
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, 0, 0, std::uint16_t(size.width),
                          std::uint16_t(size.height), ~0u),
            nullptr);
        if (!reply)
            return pixels;
        // Xvfb's 24-bit screen: four bytes a pixel, B G R x, no padding.
        const auto *data = reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(reply));
        const int count = xcb_get_image_data_length(reply) / 4;
        pixels.assign(data, data + count);
        for (std::uint32_t &p : pixels)
            p &= 0xFFFFFF;
        std::free(reply);
        return pixels;
    }

    xcb_connection_t *c_;
    const xcb_screen_t *screen_ = nullptr;
    xcb_window_t window_ = 0;
    bool destroyed_ = false;
    program::HostWindow *opened_ = nullptr;
};

} // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, HostWindowContract, X11HostDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(X11, DesktopHostWindowContract, X11HostDriver);
} // namespace contract

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Held to the end: Xvfb starts afresh when its last client goes, and
    // refuses the next test's connections meanwhile.
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    const int status = RUN_ALL_TESTS();
    xcb_disconnect(display);
    return status;
}
