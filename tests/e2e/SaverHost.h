#pragma once

// What the saver's end-to-end tests need besides XSession.h: the program
// that a host signals, a host window the test makes itself (as a host's
// preview is), and the pixels on the display.

#include "XSession.h"

#include <QImage>

#include <xcb/xcb.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The program as a saver is started: with these environment variables
// changed, its standard error kept.
class SaverProcess : public WatchedTirel {
public:
    using WatchedTirel::WatchedTirel;

    void signal(int number) { kill(pid(), number); }
};

// A window of the test's own, as a host's preview is: a child of the root
// window that no window manager touches, filled with a colour the program
// never draws, so a pixel left unpainted shows.
class SaverWindow {
public:
    static constexpr std::uint32_t kUnpainted = 0xFF00FF;

    SaverWindow(int x, int y, int width, int height)
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        id_ = xcb_generate_id(c_);
        const std::uint32_t values[] = {kUnpainted, 1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, screen->root, std::int16_t(x), std::int16_t(y),
                          std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c_, id_);
        sync();
    }
    ~SaverWindow()
    {
        if (id_)
            xcb_destroy_window(c_, id_);
        xcb_disconnect(c_);
    }
    SaverWindow(const SaverWindow &) = delete;
    SaverWindow &operator=(const SaverWindow &) = delete;

    xcb_window_t id() const { return id_; }
    std::string idText() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", id_);
        return text;
    }

    void resize(int width, int height)
    {
        const std::uint32_t values[] = {std::uint32_t(width), std::uint32_t(height)};
        xcb_configure_window(c_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        sync();
    }
    void destroy()
    {
        xcb_destroy_window(c_, id_);
        sync();
        id_ = 0;
    }

    // What the window shows now, as 0xRRGGBB pixels.
    QImage grab() { return grabDrawable(c_, id_); }

    // Any window's (the root window's: the whole screen) pixels.
    static QImage grabDrawable(xcb_connection_t *c, xcb_drawable_t drawable)
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), nullptr);
        if (!g)
            return {};
        const int width = g->width, height = g->height;
        std::free(g);
        xcb_get_image_reply_t *image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, 0, std::uint16_t(width),
                                              std::uint16_t(height), ~0u),
                                nullptr);
        if (!image)
            return {};
        QImage result;
        if (xcb_get_image_data_length(image) >= width * height * 4)
            result = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32).copy();
        std::free(image);
        return result;
    }

    xcb_connection_t *connection() const { return c_; }

private:
    // Every request so far has reached the server.
    void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t *c_ = nullptr;
    xcb_window_t id_ = 0;
};

// Keeps `image` as <name>.png in the folder TIREL_SAVER_SHOTS names, if it
// names one.
inline void keepShot(const QImage &image, const std::string &name)
{
    if (const char *folder = std::getenv("TIREL_SAVER_SHOTS"); folder && *folder)
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// The saver's schemes as the tests see them: the background and the blue
// of the curve's arms.
struct Scheme {
    QRgb background;
    QRgb blue;
};
inline constexpr Scheme kDark{0x000000, 0x5555FF};  // the default
inline constexpr Scheme kLight{0xEFEFEF, 0x0000FF}; // the window's colours

// Whether `image` shows the saver's picture on a window of its size: the
// square area as large as the smaller side, centred; the rest of the
// window in the area's background colour; nothing left unpainted; and the
// movie's colours (the blue and yellow of the curve) inside the area.
// `scheme` is the dark one unless told otherwise. `why` says what is wrong.
inline bool showsTheMovie(const QImage &image, std::string &why, Scheme scheme = kDark)
{
    const QRgb kBackground = scheme.background, kBlue = scheme.blue, kYellow = 0xFFFF00;
    if (image.isNull()) {
        why = "no picture";
        return false;
    }
    const int side = std::min(image.width(), image.height());
    const QRect area((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    int unpainted = 0, marginInk = 0, blue = 0, yellow = 0, outsideColour = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x] & 0xFFFFFF;
            const bool inside = area.contains(x, y);
            unpainted += p == SaverWindow::kUnpainted;
            if (!inside && p != kBackground)
                ++marginInk;
            if (p == kBlue || p == kYellow) {
                (p == kBlue ? blue : yellow)++;
                outsideColour += !inside;
            }
        }
    }
    std::ostringstream report;
    report << image.width() << "x" << image.height() << ": " << unpainted << " unpainted, " << marginInk
           << " pixels in the margins not in the background colour, " << blue << " blue and " << yellow
           << " yellow pixels (" << outsideColour << " outside the area)";
    why = report.str();
    return unpainted == 0 && marginInk == 0 && blue > 20 && yellow > 20 && outsideColour == 0;
}

} // namespace e2e
