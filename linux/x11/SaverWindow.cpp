// The screen-saver host's window on X11, through a connection of the
// program's own: XScreenSaver and xsecurelock name it in
// XSCREENSAVER_WINDOW (or with --window-id); or the root window, or a window
// the program makes for trying the saver outside a host. The connection watches the window's size, exposure
// and destruction (several clients may watch one window), and the frames go
// onto it as plain images: through shared memory where the server offers it
// (MIT-SHM, a display on the same machine), else inside the requests.
#include "linux/x11/SaverWindow.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace x11 {

namespace {

template <typename T> struct Freed {
    T *p = nullptr;
    ~Freed() { std::free(p); }
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

class SaverWindow : public program::HostWindow {
public:
    // `closeAtom`: for a window of the program's own, the window manager's
    // WM_DELETE_WINDOW, which asks it to close; 0 for any other window.
    SaverWindow(xcb_connection_t *c, xcb_window_t window, xcb_atom_t closeAtom = 0)
        : c_(c)
        , window_(window)
        , closeAtom_(closeAtom)
    {}

    ~SaverWindow() override
    {
        delete notifier_;
        releaseShared();
        if (!xcb_connection_has_error(c_)) {
            if (gc_)
                xcb_free_gc(c_, gc_);
            if (closeAtom_ && !gone_)
                xcb_destroy_window(c_, window_);
            xcb_flush(c_);
        }
        xcb_disconnect(c_);
    }

    // Checks the window and starts watching it; false with the reason when
    // it cannot be drawn in.
    bool start(std::string &error);

    program::PixelSize size() const override { return size_; }
    void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) override;
    void fill(const program::PixelRect &rect, Colour colour) override;
    void flush() override;
    bool gone() const override { return gone_; }

private:
    // A segment of shared memory of at least `bytes` that the server has
    // attached; false when there is none to be had, from then on.
    bool shareFor(std::size_t bytes);
    void releaseShared();
    // Puts through shared memory; false when it cannot.
    bool putShared(const raster::Target &image, const raster::Rect &from, int toX, int toY);
    void readEvents();
    void handle(const xcb_generic_event_t &event);
    void end();

    xcb_connection_t *c_;
    xcb_window_t window_;
    xcb_atom_t closeAtom_;
    xcb_gcontext_t gc_ = 0;
    std::uint8_t depth_ = 24;
    bool swapBytes_ = false;
    std::size_t largestRequest_ = 0; // bytes
    program::PixelSize size_;
    bool gone_ = false;
    bool readPosted_ = false;
    QSocketNotifier *notifier_ = nullptr;
    std::vector<std::uint8_t> rows_;
    // The frame's image mirrored in shared memory: each put copies its
    // rectangle there and sends a request of a few bytes that names it.
    bool shmOffered_ = false;
    xcb_shm_seg_t shmSegment_ = 0;
    std::uint8_t *shmPixels_ = nullptr;
    std::size_t shmBytes_ = 0;
};

// A visual whose pixels are 0xRRGGBB in 32 bits: what the frame's image
// holds, so it goes onto the window unconverted.
bool isPlainTrueColour(const xcb_setup_t *setup, xcb_visualid_t visual, std::uint8_t depth)
{
    if (depth != 24 && depth != 32)
        return false;
    bool wideEnough = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            wideEnough = f.data->bits_per_pixel == 32;
    if (!wideEnough)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                            v.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                           v.data->red_mask == 0xFF0000u && v.data->green_mask == 0x00FF00u &&
                           v.data->blue_mask == 0x0000FFu;
    return false;
}

bool SaverWindow::start(std::string &error)
{
    Freed<xcb_get_window_attributes_reply_t> attributes{
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window_), nullptr)};
    if (!attributes) {
        error = "no such window on the X11 display";
        return false;
    }
    if (attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
        error = "an input-only window, which cannot be drawn in";
        return false;
    }
    // Watch first, then read the size: a change in between is not missed.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    if (Freed<xcb_generic_error_t> e{
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, window_, XCB_CW_EVENT_MASK, &mask))}) {
        error = "no such window on the X11 display";
        return false;
    }
    Freed<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr)};
    if (!geometry) {
        error = "no such window on the X11 display";
        return false;
    }
    const xcb_setup_t *setup = xcb_get_setup(c_);
    if (!isPlainTrueColour(setup, attributes->visual, geometry->depth)) {
        error = "the window's pixels are not 24-bit true colour (depth " + std::to_string(geometry->depth) + ")";
        return false;
    }
    depth_ = geometry->depth;
    size_ = program::PixelSize{geometry->width, geometry->height};
    const bool serverLittleEndian = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    swapBytes_ = serverLittleEndian != (std::endian::native == std::endian::little);
    // In 4-byte units; the request's own header takes 24 bytes.
    largestRequest_ = std::size_t(xcb_get_maximum_request_length(c_)) * 4 - 24;

    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c_, &xcb_shm_id);
    shmOffered_ = shm && shm->present && !swapBytes_;

    gc_ = xcb_generate_id(c_);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    xcb_flush(c_);

    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
    return true;
}

bool SaverWindow::shareFor(std::size_t bytes)
{
    if (!shmOffered_)
        return false;
    if (shmBytes_ >= bytes)
        return true;
    releaseShared();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void *at = id < 0 ? reinterpret_cast<void *>(-1) : shmat(id, nullptr, 0);
    bool attached = false;
    if (at != reinterpret_cast<void *>(-1)) {
        const xcb_shm_seg_t segment = xcb_generate_id(c_);
        Freed<xcb_generic_error_t> e{xcb_request_check(c_, xcb_shm_attach_checked(c_, segment, std::uint32_t(id), 1))};
        attached = !e;
        if (attached) {
            shmSegment_ = segment;
            shmPixels_ = static_cast<std::uint8_t *>(at);
            shmBytes_ = bytes;
        } else {
            shmdt(at);
        }
    }
    // The segment goes once both sides have let go of it.
    if (id >= 0)
        shmctl(id, IPC_RMID, nullptr);
    shmOffered_ = attached;
    return attached;
}

void SaverWindow::releaseShared()
{
    if (!shmPixels_)
        return;
    if (!xcb_connection_has_error(c_))
        xcb_shm_detach(c_, shmSegment_);
    shmdt(shmPixels_);
    shmPixels_ = nullptr;
    shmBytes_ = 0;
}

bool SaverWindow::putShared(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    const std::size_t stride = std::size_t(image.stride) * 4;
    if (image.stride != image.width || !shareFor(stride * std::size_t(image.height)))
        return false;
    // The server may read the segment after the next frame has changed it:
    // it then shows that newer frame's pixels a request early, and the next
    // frame's own requests put the same again.
    const std::size_t rowBytes = std::size_t(from.x1 - from.x0) * 4;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(image.pixels);
    for (int y = from.y0; y < from.y1; ++y) {
        const std::size_t at = std::size_t(y) * stride + std::size_t(from.x0) * 4;
        std::memcpy(shmPixels_ + at, bytes + at, rowBytes);
    }
    xcb_shm_put_image(c_, window_, gc_, std::uint16_t(image.width), std::uint16_t(image.height), std::uint16_t(from.x0),
                      std::uint16_t(from.y0), std::uint16_t(from.x1 - from.x0), std::uint16_t(from.y1 - from.y0),
                      std::int16_t(toX), std::int16_t(toY), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shmSegment_, 0);
    return true;
}

void SaverWindow::put(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    if (gone_ || image.isNull() || from.x1 <= from.x0 || from.y1 <= from.y0)
        return;
    if (putShared(image, from, toX, toY))
        return;
    const std::size_t rowBytes = std::size_t(from.x1 - from.x0) * 4;
    const int rowsPerRequest = int(std::max<std::size_t>(1, largestRequest_ / rowBytes));
    // Whole rows of the image lie one after the other in its memory.
    const bool contiguous = !swapBytes_ && from.x0 == 0 && std::size_t(image.stride) * 4 == rowBytes;
    const auto row = [&](int y) { return reinterpret_cast<const std::uint8_t *>(image.row(y) + from.x0); };
    for (int y = from.y0; y < from.y1; y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, from.y1 - y);
        const std::uint8_t *data = row(y);
        if (!contiguous) {
            rows_.resize(rowBytes * std::size_t(rows));
            for (int r = 0; r < rows; ++r)
                std::memcpy(rows_.data() + rowBytes * std::size_t(r), row(y + r), rowBytes);
            if (swapBytes_) {
                for (std::size_t i = 0; i < rows_.size(); i += 4)
                    std::reverse(rows_.begin() + std::ptrdiff_t(i), rows_.begin() + std::ptrdiff_t(i + 4));
            }
            data = rows_.data();
        }
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, std::uint16_t(from.x1 - from.x0),
                      std::uint16_t(rows), std::int16_t(toX), std::int16_t(toY + (y - from.y0)), 0, depth_,
                      std::uint32_t(rowBytes * std::size_t(rows)), data);
    }
}

void SaverWindow::fill(const program::PixelRect &rect, Colour colour)
{
    if (gone_ || rect.width <= 0 || rect.height <= 0)
        return;
    const std::uint32_t pixel = depth_ == 32 ? 0xFF000000u | colour : colour;
    xcb_change_gc(c_, gc_, XCB_GC_FOREGROUND, &pixel);
    const xcb_rectangle_t r{std::int16_t(rect.x), std::int16_t(rect.y), std::uint16_t(rect.width),
                            std::uint16_t(rect.height)};
    xcb_poly_fill_rectangle(c_, window_, gc_, 1, &r);
}

void SaverWindow::flush()
{
    if (gone_)
        return;
    xcb_flush(c_);
    // Sending may have read events into the connection's queue, where the
    // socket no longer shows them: read the queue once the frame is done.
    if (!readPosted_) {
        readPosted_ = true;
        QMetaObject::invokeMethod(
            notifier_,
            [this] {
                readPosted_ = false;
                readEvents();
            },
            Qt::QueuedConnection);
    }
}

void SaverWindow::readEvents()
{
    while (!gone_) {
        Freed<xcb_generic_event_t> event{xcb_poll_for_event(c_)};
        if (!event)
            break;
        handle(*event.p);
    }
    if (!gone_ && xcb_connection_has_error(c_))
        end();
}

void SaverWindow::handle(const xcb_generic_event_t &event)
{
    switch (event.response_type & 0x7F) {
    case 0: { // an error: drawing into a window destroyed meanwhile
        const auto &e = reinterpret_cast<const xcb_generic_error_t &>(event);
        if (e.resource_id == window_ && (e.error_code == XCB_WINDOW || e.error_code == XCB_DRAWABLE))
            end();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto &e = reinterpret_cast<const xcb_configure_notify_event_t &>(event);
        const program::PixelSize size{e.width, e.height};
        if (e.window == window_ && size != size_) {
            size_ = size;
            reportResized();
        }
        break;
    }
    case XCB_EXPOSE: {
        const auto &e = reinterpret_cast<const xcb_expose_event_t &>(event);
        if (e.window == window_ && e.count == 0)
            reportExposed();
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto &e = reinterpret_cast<const xcb_client_message_event_t &>(event);
        if (closeAtom_ && e.window == window_ && e.format == 32 && e.data.data32[0] == closeAtom_)
            end();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window == window_)
            end();
        break;
    default:
        break;
    }
}

void SaverWindow::end()
{
    if (gone_)
        return;
    gone_ = true;
    notifier_->setEnabled(false);
    reportGone();
}

} // namespace

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Freed<xcb_intern_atom_reply_t> reply{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A top-level window of the program's own on `screen`, named for the window
// manager, mapped; returns WM_DELETE_WINDOW, through which the window
// manager asks it to close.
xcb_atom_t makeOwnWindow(xcb_connection_t *c, const xcb_screen_t *screen, xcb_window_t id)
{
    // No background of its own, which the server would fill in before each
    // exposure: the saver puts the whole window at its first frame and at
    // each exposure. Watched from the start: the first exposure comes as
    // soon as it is mapped.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, 640, 480, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
    const char title[] = "Tirel";
    const char windowClass[] = "tirel\0tirel"; // instance and class
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1, title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        sizeof title - 1, title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof windowClass,
                        windowClass);
    // Whose window it is, for the window manager and the desktop's tools.
    const std::uint32_t pid = std::uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    const xcb_atom_t close = atom(c, "WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1, &close);
    xcb_map_window(c, id);
    return close;
}

} // namespace

std::unique_ptr<program::HostWindow> openSaverWindow(const Place &place, Problem &problem)
{
    const char *display = place.display.empty() ? std::getenv("DISPLAY") : place.display.c_str();
    if (!display || !*display) {
        problem.reason = "no display: set DISPLAY to the X11 display to draw on";
        return nullptr;
    }
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        problem.reason = "cannot open display";
        problem.unansweredDisplay = display;
        return nullptr;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;
    std::unique_ptr<SaverWindow> window;
    switch (place.place) {
    case startup::SaverPlace::HostWindow:
        window = std::make_unique<SaverWindow>(c, place.window);
        break;
    case startup::SaverPlace::RootWindow:
        window = std::make_unique<SaverWindow>(c, screen->root);
        break;
    case startup::SaverPlace::NewWindow: {
        const xcb_window_t id = xcb_generate_id(c);
        const xcb_atom_t close = makeOwnWindow(c, screen, id);
        window = std::make_unique<SaverWindow>(c, id, close);
        break;
    }
    }
    if (!window->start(problem.reason))
        return nullptr;
    return window;
}

} // namespace x11
