// The view contracts on the page's views, in a real browser: this program
// is built for the browser with the page's script (web/page.js) and loaded
// by the page in place of the program (web/tests/contract.test.mjs); the
// drivers play the user with DOM events on the page's elements and read
// back what they show. Its result is the page's: window.tirelContract.

#include "contract/HostWindowContract.h"
#include "contract/InfoViewContract.h"
#include "contract/OutputViewContract.h"
#include "contract/PanelViewContract.h"
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "render/AreaLook.h"
#include "web/ControlsPanelView.h"
#include "web/EventLoop.h"
#include "web/InfoWindowView.h"
#include "web/SaverWindow.h"
#include "web/Toolkit.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The page's last window-like panel: its handle.
EM_JS(int, contract_last_window, (), { return tirel.windows.length; });

EM_JS(void, contract_click, (int handle, int id), {
    const e = tirel.win(handle).controls[id];
    (e.querySelector('input') || e).click();
});

EM_JS(void, contract_type, (int handle, int id, const char *text), {
    const e = tirel.win(handle).controls[id];
    e.focus();
    e.value = UTF8ToString(text);
    e.dispatchEvent(new Event('input', {bubbles: true}));
});

EM_JS(void, contract_close, (int handle), { tirel.win(handle).element.querySelector('.close').click(); });

// What the control shows, as a string the caller frees.
EM_JS(char *, contract_text, (int handle, int id), {
    const e = tirel.win(handle).controls[id];
    const text = e.tagName === 'INPUT' ? e.value : (e.querySelector('span') || e).textContent;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, contract_checked, (int handle, int id), {
    const input = tirel.win(handle).controls[id].querySelector('input');
    return input && input.checked ? 1 : 0;
});

EM_JS(int, contract_gone, (int handle), {
    const w = tirel.win(handle);
    return w.removed && !w.element.isConnected ? 1 : 0;
});

// The tests' status, for the page's test to read.
EM_JS(void, contract_done, (int status), { window.tirelContract = {status: status}; });

class WebPanelDriver {
public:
    program::ViewPtr<program::PanelView> make(program::ControlsPanel &model)
    {
        program::ViewPtr<program::PanelView> view(new web::ControlsPanelView(model));
        handle_ = contract_last_window();
        return view;
    }

    void click(program::PanelControl c) { contract_click(handle_, static_cast<int>(c)); }
    void type(program::PanelControl c, std::string_view text)
    {
        contract_type(handle_, static_cast<int>(c), std::string(text).c_str());
    }
    void userClose() { contract_close(handle_); }

    std::string text(program::PanelControl c) const
    {
        char *shown = contract_text(handle_, static_cast<int>(c));
        std::string text(shown);
        std::free(shown);
        return text;
    }
    bool checked(program::PanelControl c) const { return contract_checked(handle_, static_cast<int>(c)) != 0; }
    bool gone() const { return contract_gone(handle_) != 0; }

private:
    int handle_ = 0;
};

// The Info window's text box. A textarea keeps its lines apart by LF:
// they come back joined by CR LF, as the program gave them.
EM_JS(char *, contract_info_text, (int handle), {
    const text = tirel.win(handle).text.value.split(String.fromCharCode(10)).join(String.fromCharCode(13, 10));
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// x, y, width, height of the text box in the client area; the client
// area's width and height.
EM_JS(void, contract_info_places, (int handle, int *out), {
    const w = tirel.win(handle);
    const e = w.text;
    HEAP32[out >> 2] = e.offsetLeft;
    HEAP32[(out >> 2) + 1] = e.offsetTop;
    HEAP32[(out >> 2) + 2] = e.offsetWidth;
    HEAP32[(out >> 2) + 3] = e.offsetHeight;
    HEAP32[(out >> 2) + 4] = w.client.clientWidth;
    HEAP32[(out >> 2) + 5] = w.client.clientHeight;
});

// The page has no handle to resize its Info window by: the window is
// given the size, and its client area's change reported as the page
// reports one (Report::Resized).
EM_JS(void, contract_info_resize, (int handle, int width, int height), {
    const w = tirel.win(handle);
    const e = w.element;
    e.style.width = (width + e.offsetWidth - w.client.clientWidth) + 'px';
    e.style.height = (height + e.offsetHeight - w.client.clientHeight) + 'px';
    tirel.report(w, tirelProtocol.report.resized);
});

EM_JS(void, contract_info_scroll_to_end, (int handle), {
    const e = tirel.win(handle).text;
    e.scrollTop = e.scrollHeight;
    e.scrollLeft = e.scrollWidth;
    e.setSelectionRange(e.value.length, e.value.length);
});

EM_JS(int, contract_info_at_start, (int handle), {
    const e = tirel.win(handle).text;
    return e.scrollTop === 0 && e.scrollLeft === 0 && e.selectionStart === 0 && e.selectionEnd === 0 ? 1 : 0;
});

// Info windows on the page, shown.
EM_JS(int, contract_info_windows, (), {
    return tirel.windows.filter(function(w) {
        return tirelProtocol.window[w.kind] === 'info' && !w.removed && w.element.style.visibility !== 'hidden';
    }).length;
});

class WebInfoDriver {
public:
    // The page's windows take any size they are given.
    static constexpr bool kAnyClientSize = true;

    program::ViewPtr<program::InfoView> make(program::InfoWindow &model)
    {
        program::ViewPtr<program::InfoView> view(new web::InfoWindowView(model));
        handle_ = contract_last_window();
        return view;
    }

    std::string shownText() const
    {
        char *shown = contract_info_text(handle_);
        std::string text(shown);
        std::free(shown);
        return text;
    }
    program::PixelRect textBox() const
    {
        const std::array<int, 6> p = places();
        return program::PixelRect{p[0], p[1], p[2], p[3]};
    }
    program::PixelSize clientSize() const
    {
        const std::array<int, 6> p = places();
        return program::PixelSize{p[4], p[5]};
    }
    void userResize(program::PixelSize size) { contract_info_resize(handle_, size.width, size.height); }
    void scrollToEnd() { contract_info_scroll_to_end(handle_); }
    bool atStart() const { return contract_info_at_start(handle_) != 0; }
    void userClose() { contract_close(handle_); }
    bool gone() const { return contract_gone(handle_) != 0; }
    int windows() const { return contract_info_windows(); }

private:
    std::array<int, 6> places() const
    {
        std::array<int, 6> p{};
        contract_info_places(handle_, p.data());
        return p;
    }

    int handle_ = 0;
};

// The page's output window (the first not taken off), or 0.
EM_JS(int, contract_output_window, (), {
    for (let i = 0; i < tirel.windows.length; ++i) {
        const w = tirel.windows[i];
        if (tirelProtocol.window[w.kind] === 'output' && !w.removed) return i + 1;
    }
    return 0;
});

// The menu's caption (0) or an item's (1, 2) as the page shows it, '&'
// before the underlined access key.
EM_JS(char *, contract_menu_caption, (int handle, int index), {
    const w = tirel.win(handle);
    const e = index === 0 ? w.menu : w.dropdown.querySelectorAll('.item')[index - 1];
    let text = String();
    if (e) {
        for (const node of e.childNodes) text += (node.nodeName === 'U' ? '&' : String()) + node.textContent;
    }
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, contract_menu_items, (int handle), { return tirel.win(handle).dropdown.querySelectorAll('.item').length; });

// Opens the menu and chooses the item, with the pointer.
EM_JS(void, contract_choose, (int handle, int item), {
    const w = tirel.win(handle);
    w.menu.click();
    w.dropdown.querySelectorAll('.item')[item].click();
});

// The drawing area's place in the client area, and the client area's
// height.
EM_JS(void, contract_output_places, (int handle, int *out), {
    const w = tirel.win(handle);
    const c = w.canvas;
    HEAP32[out >> 2] = c ? c.offsetLeft : -1;
    HEAP32[(out >> 2) + 1] = c ? c.offsetTop : -1;
    HEAP32[(out >> 2) + 2] = c ? c.offsetWidth : -1;
    HEAP32[(out >> 2) + 3] = c ? c.offsetHeight : -1;
    HEAP32[(out >> 2) + 4] = w.client.clientHeight;
});

EM_JS(int, contract_output_colour, (int handle), {
    const rgb = getComputedStyle(tirel.win(handle).client).backgroundColor.match(/[0-9]+/g).map(Number);
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
});

// The outer frame of the output window (kind 0) or of the panel shown
// (kind 1): x, y, width, height on the page.
EM_JS(void, contract_frame, (int kind, int *out), {
    const w = tirel.windows.find(function(w) { return w.kind === kind && !w.removed; });
    const e = w ? w.element : null;
    HEAP32[out >> 2] = e ? e.offsetLeft : -1;
    HEAP32[(out >> 2) + 1] = e ? e.offsetTop : -1;
    HEAP32[(out >> 2) + 2] = e ? e.offsetWidth : -1;
    HEAP32[(out >> 2) + 3] = e ? e.offsetHeight : -1;
});

// The viewport's width and height, CSS pixels.
EM_JS(void, contract_viewport, (int *out), {
    HEAP32[out >> 2] = window.innerWidth;
    HEAP32[(out >> 2) + 1] = window.innerHeight;
});

// The pixels of the window's canvas (handle 0: the saver's) as 0xRRGGBB,
// row by row, in a block the caller frees; its width and height in out.
// Read through a copy made for reading, so that the page's own canvas is
// only ever drawn on.
EM_JS(std::uint32_t *, contract_canvas_pixels, (int handle, int *out), {
    const from = (handle ? tirel.win(handle) : tirel.saver).context.canvas;
    const copy = document.createElement('canvas');
    copy.width = from.width;
    copy.height = from.height;
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(from, 0, 0);
    const d = context.getImageData(0, 0, copy.width, copy.height).data;
    const pixels = _malloc(Math.max(4, d.length));
    for (let i = 0, at = pixels >> 2; i < d.length; i += 4, ++at) HEAPU32[at] = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    HEAP32[out >> 2] = copy.width;
    HEAP32[(out >> 2) + 1] = copy.height;
    return pixels;
});

// The page's windows that are shown.
EM_JS(int, contract_windows_shown, (), {
    return tirel.windows.filter(function(w) {
        return !w.removed && w.element.style.visibility !== 'hidden';
    }).length;
});

class WebOutputDriver {
public:
    program::Toolkit &toolkit() { return toolkit_; }
    program::MovieTimers &timers() { return loop_; }
    const program::MovieClock *clock() { return &loop_; }
    void settle() {}

    std::vector<std::string> menu() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i <= contract_menu_items(output()); ++i) {
            char *caption = contract_menu_caption(output(), i);
            captions.emplace_back(caption);
            std::free(caption);
        }
        return captions;
    }
    void choose(int item) { contract_choose(output(), item); }
    // The viewport, at a CSS pixel's 1/96 inch.
    program::ScreenMetrics screen() const
    {
        std::array<int, 2> size{};
        contract_viewport(size.data());
        program::ScreenMetrics m;
        m.area = program::PixelRect{0, 0, size[0], size[1]};
        m.twipsPerPixelX = m.twipsPerPixelY = 1440.0 / 96.0;
        return m;
    }
    program::PixelRect frame() const { return frameOf(0); }
    program::PixelRect panelFrame() const { return frameOf(1); }
    contract::Pixels areaPixels()
    {
        std::array<int, 2> size{};
        std::uint32_t *shown = contract_canvas_pixels(output(), size.data());
        contract::Pixels pixels{size[0], size[1],
                                std::vector<std::uint32_t>(shown, shown + static_cast<std::size_t>(size[0]) *
                                                                             static_cast<std::size_t>(size[1]))};
        std::free(shown);
        return pixels;
    }
    // The page has no system colours: the area's own.
    program::AreaColours systemColours() const { return program::AreaColours{kAreaForeground, kAreaBackground}; }
    program::PixelRect area() const
    {
        const std::array<int, 5> p = places();
        return program::PixelRect{p[0], p[1], p[2], p[3]};
    }
    int innerHeight() const { return places()[4]; }
    Colour background() const { return static_cast<Colour>(contract_output_colour(output())); }
    void userClose() { contract_close(output()); }
    int windowsShown() const { return contract_windows_shown(); }
    bool outputGone() const { return contract_gone(made_) != 0; }

private:
    static program::PixelRect frameOf(int kind)
    {
        std::array<int, 4> p{};
        contract_frame(kind, p.data());
        return program::PixelRect{p[0], p[1], p[2], p[3]};
    }
    int output() const
    {
        if (const int handle = contract_output_window())
            made_ = handle;
        return made_;
    }
    std::array<int, 5> places() const
    {
        std::array<int, 5> p{};
        contract_output_places(output(), p.data());
        return p;
    }

    web::EventLoop loop_;
    web::Toolkit toolkit_;
    mutable int made_ = 0;
};

// The host of the saver's canvas is the browser: its viewport is the
// host's window. The page's window is read as `width` x `height` CSS
// pixels from now on (the size the viewport had is kept to set back), and
// the browser's resize event follows, as when the user resizes the
// browser.
EM_JS(void, contract_viewport_resize, (int width, int height), {
    if (!tirel.contractViewport) {
        tirel.contractViewport = {
            innerWidth: Object.getOwnPropertyDescriptor(window, 'innerWidth'),
            innerHeight: Object.getOwnPropertyDescriptor(window, 'innerHeight'),
        };
    }
    Object.defineProperty(window, 'innerWidth', {value: width, configurable: true, writable: true});
    Object.defineProperty(window, 'innerHeight', {value: height, configurable: true, writable: true});
    window.dispatchEvent(new Event('resize'));
});

// The viewport as it was, and the saver's canvas taken off the page.
EM_JS(void, contract_saver_end, (), {
    const saved = tirel.contractViewport;
    if (saved) {
        for (const name of ['innerWidth', 'innerHeight']) {
            if (saved[name]) Object.defineProperty(window, name, saved[name]);
            else delete window[name];
        }
        tirel.contractViewport = null;
    }
    if (tirel.saver) tirel.saver.canvas.remove();
    tirel.saver = null;
});

// The saver page's canvas, its host the browser's viewport (at the
// contract page's device pixel ratio of 1, a CSS pixel is a device pixel).
class WebHostDriver {
public:
    ~WebHostDriver() { contract_saver_end(); }

    std::unique_ptr<program::HostWindow> make(program::PixelSize size)
    {
        contract_viewport_resize(size.width, size.height);
        return std::make_unique<web::SaverWindow>();
    }
    std::vector<std::uint32_t> shown() const
    {
        std::array<int, 2> size{};
        std::uint32_t *shown = contract_canvas_pixels(0, size.data());
        std::vector<std::uint32_t> pixels(shown, shown + static_cast<std::size_t>(size[0]) *
                                                             static_cast<std::size_t>(size[1]));
        std::free(shown);
        return pixels;
    }
    void hostResize(program::PixelSize size) { contract_viewport_resize(size.width, size.height); }
    void settle() {}
};

} // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Web, OutputViewContract, WebOutputDriver);
// The page's output window is neither resized by the user nor minimised.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OutputWindowContract);
INSTANTIATE_TYPED_TEST_SUITE_P(Web, InfoViewContract, WebInfoDriver);
// The page's windows have no minimise or maximise box.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InfoWindowContract);
INSTANTIATE_TYPED_TEST_SUITE_P(Web, PanelViewContract, WebPanelDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Web, HostWindowContract, WebHostDriver);
// The page's canvas is never covered, and lasts as long as the page.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DesktopHostWindowContract);
// Keys need the browser's own input: a test inside the page can only send
// events the browser does not act on (Space ticks no box).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PanelWindowContract);
} // namespace contract

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    contract_done(status);
    return status;
}
