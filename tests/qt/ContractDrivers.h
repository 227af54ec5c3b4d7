/*
 * Three drivers, one for each window kind (Controls panel, Info window, output window), each
 * holding its view in a QPointer that reads null once Qt has deleted the widget, which is how
 * gone() and outputGone() see a window's end. The panel and Info drivers build the real Qt view on
 * the contract's model in make, with no parent, so it is a top-level window. Before that, and in
 * each destructor, posted deferred deletes are sent, so a view an earlier case let go of is freed
 * first. The output driver builds no view itself: it lends the contract a Toolkit that records the
 * output window the program makes, and FakeTime as the movie's timers and clock.
 */
#pragma once

// The drivers through which the view contracts (tests/contract/) play the
// user on the Qt windows and read back what they show: real mouse clicks
// and keys through QTest, the widgets' own state read back, and a window's
// end seen once the event loop has freed it.

#include "QtProgram.h"
#include "contract/CorePicture.h"
#include "contract/PanelViewContract.h"
#include "linux/qt/ControlsPanelView.h"
#include "linux/qt/DrawingArea.h"
#include "linux/qt/InfoWindowView.h"
#include "linux/qt/OutputWindowView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QPointer>
#include <QTest>

#include <optional>
#include <string>
#include <string_view>

namespace qt_test {

class QtPanelDriver {
public:
    // Frees a view still waiting on the event loop, so it does not outlast this driver.
    ~QtPanelDriver() { flushDeletes(); }

    program::ViewPtr<program::PanelView> make(program::ControlsPanel &model)
    {
        // What an earlier view left to the event loop goes first.
        flushDeletes();
        view_ = new qt::ControlsPanelView(model, nullptr);
        // The contract gets the same widget; view_ only watches it and turns null when it is
        // deleted.
        return program::ViewPtr<program::PanelView>(view_.data());
    }

    void click(program::PanelControl c)
    {
        // Clicks and keys reach only a window that is exposed and active.
        exposed();
        QTest::mouseClick(control(c), Qt::LeftButton);
    }
    void type(program::PanelControl c, std::string_view text)
    {
        exposed();
        auto *box = qobject_cast<QLineEdit *>(control(c));
        box->setFocus();
        // Selecting everything first makes the typed text replace the box's content instead of
        // being inserted at the cursor.
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Closes through the widget's close(), so the view's close event runs as it would for the
    // window's close box.
    void userClose() { static_cast<QWidget *>(view_.data())->close(); }

    std::string text(program::PanelControl c) const
    {
        return qt::ControlsPanelView::captionOf(control(c)).toStdString();
    }
    bool checked(program::PanelControl c) const
    {
        const auto *button = qobject_cast<const QAbstractButton *>(control(c));
        // False for any control that is not a button, where the cast gives null.
        return button && button->isChecked();
    }
    bool gone() const
    {
        // A closed view may only be scheduled for deletion; sending the deferred deletes first
        // lets the QPointer turn null.
        flushDeletes();
        return view_.isNull();
    }

    program::PixelRect place(program::PanelControl c) const
    {
        const QRect r = control(c)->geometry();
        return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    }
    program::PixelSize clientSize() const { return program::PixelSize{view_->width(), view_->height()}; }
    std::string title() const { return view_->windowTitle().toStdString(); }
    bool shown(program::PanelControl c) const
    {
        // True only for a direct child of the panel that is visible, which also needs the panel
        // itself shown.
        return control(c)->parentWidget() == view_.data() && control(c)->isVisible();
    }
    // True for focus policies with the Tab bit, such as StrongFocus; false for NoFocus and
    // ClickFocus.
    bool focusable(program::PanelControl c) const { return (control(c)->focusPolicy() & Qt::TabFocus) != 0; }
    std::optional<program::PanelControl> focus() const
    {
        QApplication::setActiveWindow(view_.data());
        // Maps the focus widget back to its table entry; nullopt when focus is on no control of
        // the table.
        for (const program::ControlPlace &p : program::kPanelTable) {
            if (view_->focusWidget() == control(p.id))
                return p.id;
        }
        return std::nullopt;
    }
    void focusOn(program::PanelControl c)
    {
        exposed();
        // Focus arrives as if by the Tab key, which QLineEdit answers by selecting its whole text.
        control(c)->setFocus(Qt::TabFocusReason);
    }
    void press(contract::ContractKey key)
    {
        exposed();
        // Keys go to the focused control, or to the window itself when nothing in it has focus.
        QWidget *target = view_->focusWidget() ? view_->focusWidget() : view_.data();
        QTest::keyClick(target, qtKey(key));
    }

private:
    static Qt::Key qtKey(contract::ContractKey key)
    {
        switch (key) {
        case contract::ContractKey::Tab:
            return Qt::Key_Tab;
        case contract::ContractKey::Up:
            return Qt::Key_Up;
        case contract::ContractKey::Down:
            return Qt::Key_Down;
        case contract::ContractKey::Left:
            return Qt::Key_Left;
        case contract::ContractKey::Right:
            return Qt::Key_Right;
        case contract::ContractKey::Space:
            return Qt::Key_Space;
        }
        // Reached only for a value outside the listed keys.
        return Qt::Key_unknown;
    }

    // Mouse clicks and keys need the window on the screen, and active.
    void exposed() const
    {
        // A hidden window is never exposed, so waiting for it would only run out the wait's
        // timeout.
        if (!view_->isVisible())
            return;
        (void)QTest::qWaitForWindowExposed(view_.data());
        QApplication::setActiveWindow(view_.data());
    }
    QWidget *control(program::PanelControl c) const { return view_->control(c); }

    QPointer<qt::ControlsPanelView> view_;
};

class QtInfoDriver {
public:
    // A Qt window takes any size it is given.
    static constexpr bool kAnyClientSize = true;

    ~QtInfoDriver() { flushDeletes(); }

    program::ViewPtr<program::InfoView> make(program::InfoWindow &model)
    {
        flushDeletes();
        view_ = new qt::InfoWindowView(model, nullptr);
        return program::ViewPtr<program::InfoView>(view_.data());
    }

    // One line of the box for each block of its document.
    std::string shownText() const
    {
        // Walks every block of the document in order, one line each.
        QStringList lines;
        for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        // Blocks "a" and "b" give "a\r\nb": CR LF between lines, none after the last.
        return lines.join(QStringLiteral("\r\n")).toStdString();
    }
    program::PixelRect textBox() const
    {
        const QRect r = box()->geometry();
        return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    }
    program::PixelSize clientSize() const { return program::PixelSize{view_->width(), view_->height()}; }
    void userResize(program::PixelSize size)
    {
        view_->resize(size.width, size.height);
        // Lets the resize and the layout it starts run before the contract reads sizes back.
        QCoreApplication::processEvents();
    }
    void scrollToEnd()
    {
        (void)QTest::qWaitForWindowExposed(view_.data());
        // Cursor and both scroll bars go to the end, so atStart() afterwards shows whether the
        // view was put back at the start.
        box()->moveCursor(QTextCursor::End);
        box()->verticalScrollBar()->setValue(box()->verticalScrollBar()->maximum());
        box()->horizontalScrollBar()->setValue(box()->horizontalScrollBar()->maximum());
    }
    bool atStart() const
    {
        return box()->verticalScrollBar()->value() == 0 && box()->horizontalScrollBar()->value() == 0 &&
               box()->textCursor().position() == 0;
    }
    void userClose() { static_cast<QWidget *>(view_.data())->close(); }
    bool gone() const
    {
        flushDeletes();
        return view_.isNull();
    }
    int windows() const
    {
        flushDeletes();
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<qt::InfoWindowView *>(w) && w->isVisible() ? 1 : 0;
        return n;
    }

    std::string title() const { return view_->windowTitle().toStdString(); }
    // rgb() is 0xAARRGGBB; the mask drops the alpha, so 0xFFFF8000 reads 0xFF8000.
    Colour background() const { return view_->palette().color(QPalette::Window).rgb() & 0xFFFFFFu; }
    bool minimiseBox() const { return view_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint); }
    bool maximiseBox() const
    {
        const Qt::WindowFlags flags = view_->windowFlags();
        // A maximise box counts only on a real window that also has a title and a close button.
        return flags.testFlag(Qt::Window) && flags.testFlag(Qt::WindowMaximizeButtonHint) &&
               flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowTitleHint);
    }
    void type(std::string_view text)
    {
        (void)QTest::qWaitForWindowExposed(view_.data());
        box()->setFocus();
        // Printable keys, then Delete and Return: the ways a user could change the box's text.
        QTest::keyClicks(box(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        QTest::keyClick(box(), Qt::Key_Delete);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    bool selectAll()
    {
        box()->selectAll();
        // characterCount includes the closing paragraph separator: "ab" counts 3, so a whole
        // selection of "ab" has length 2.
        return box()->textCursor().selectedText().size() == box()->document()->characterCount() - 1;
    }
    bool bothScrollBars() const
    {
        return box()->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
               box()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    }
    bool readOnly() const { return box()->isReadOnly(); }
    // Any wrap mode other than NoWrap counts as wrapping.
    bool wraps() const { return box()->lineWrapMode() != QPlainTextEdit::NoWrap; }

private:
    QPlainTextEdit *box() const { return view_->txtInfo(); }

    QPointer<qt::InfoWindowView> view_;
};

class QtOutputDriver {
public:
    ~QtOutputDriver() { flushDeletes(); }

    program::Toolkit &toolkit() { return toolkit_; }
    program::MovieTimers &timers() { return time_; }
    // The same FakeTime serves as the movie's timers and its clock.
    const program::MovieClock *clock() { return &time_; }
    void settle()
    {
        QCoreApplication::processEvents();
        // Runs pending events, then frees any widget scheduled for deletion.
        flushDeletes();
    }

    std::vector<std::string> menu() const
    {
        // The menu's title comes first, then the text of each of its actions in order.
        std::vector<std::string> captions{output().mnuControl()->title().toStdString()};
        for (const QAction *item : output().mnuControl()->actions())
            captions.push_back(item->text().toStdString());
        return captions;
    }
    // The index counts actions only, so choose(0) triggers the item that menu() lists at position
    // 1.
    void choose(int item) { output().mnuControl()->actions().at(item)->trigger(); }
    program::ScreenMetrics screen() const
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect r = screen->geometry();
        program::ScreenMetrics m;
        m.area = program::PixelRect{r.x(), r.y(), r.width(), r.height()};
        // 1440 twips make an inch: at 96 logical dpi that is 1440 / 96 = 15 twips per pixel.
        m.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
        m.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
        return m;
    }
    program::PixelRect frame() const { return frameOf(output()); }
    program::PixelRect panelFrame() const
    {
        // The first visible panel among the top-level windows; an empty rectangle and a test
        // failure when there is none.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<qt::ControlsPanelView *>(w) && w->isVisible())
                return frameOf(*w);
        }
        ADD_FAILURE() << "no panel shown";
        return {};
    }
    // The window as the screen has it (the offscreen platform's grab of
    // its backing store), cut to the drawing area.
    contract::Pixels areaPixels()
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&output()));
        QCoreApplication::processEvents();
        const DrawingArea &a = output().picBeeld();
        const qreal ratio = output().devicePixelRatioF();
        const QImage window = output().screen()->grabWindow(output().winId()).toImage();
        // The grab is in device pixels: an area at (0, 20) with ratio 2 starts at (0, 40), and its
        // 400 by 300 pixels become 800 by 600.
        const QPoint at = a.mapTo(&output(), QPoint(0, 0)) * ratio;
        const QImage shown =
            window.copy(QRect(at, a.size() * ratio)).convertToFormat(QImage::Format_RGB32);
        contract::Pixels pixels{shown.width(), shown.height(), {}};
        for (int y = 0; y < shown.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                pixels.rgb.push_back(row[x] & 0xFFFFFFu);
        }
        return pixels;
    }
    program::AreaColours systemColours() const
    {
        // The window-text colour of the application palette, and the button colour of the palette
        // Qt gives QMenu widgets.
        return program::AreaColours{QApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu,
                                    QApplication::palette("QMenu").color(QPalette::Button).rgb() & 0xFFFFFFu};
    }
    program::WindowState state() const
    {
        const Qt::WindowStates s = output().windowState();
        // Minimised is tested first; full screen counts as maximised.
        if (s & Qt::WindowMinimized)
            return program::WindowState::Minimised;
        if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return program::WindowState::Maximised;
        return program::WindowState::Normal;
    }
    program::PixelRect area() const
    {
        DrawingArea &a = output().picBeeld();
        // The area's position is read as relative to the client area, which holds only for a
        // direct child of the central widget.
        EXPECT_EQ(a.parentWidget(), output().centralWidget());
        return program::PixelRect{a.x(), a.y(), a.width(), a.height()};
    }
    int innerHeight() const { return output().centralWidget()->height(); }
    Colour background() const
    {
        const QWidget *client = output().centralWidget();
        EXPECT_TRUE(client->autoFillBackground());
        return client->palette().color(QPalette::Window).rgb() & 0xFFFFFFu;
    }
    void userResize(program::PixelSize outer)
    {
        // The contract gives the outer size: with a frame adding 2 by 30 pixels, 640 by 480
        // resizes the window to 638 by 450.
        const QSize extra = output().frameGeometry().size() - output().size();
        output().resize(outer.width - extra.width(), outer.height - extra.height());
    }
    void userSetState(program::WindowState state)
    {
        // Minimised minimises; every other state asked for maximises.
        output().setWindowState(state == program::WindowState::Minimised ? Qt::WindowMinimized : Qt::WindowMaximized);
    }
    void userClose() { static_cast<QWidget &>(output()).close(); }
    int windowsShown() const
    {
        int n = 0;
        // Counts visible top-level windows of every kind.
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->isVisible() ? 1 : 0;
        return n;
    }
    // Reads the guarded pointer as it stands, without sending pending deletes first.
    bool outputGone() const { return toolkit_.made.isNull(); }

private:
    // The Qt windows with a beep that only counts; the output window kept
    // for the driver.
    class Toolkit : public CountingToolkit {
    public:
        program::ViewPtr<program::OutputView> makeOutput(program::OutputWindow &window) override
        {
            program::ViewPtr<program::OutputView> view = CountingToolkit::makeOutput(window);
            // Null when the toolkit's output view is not an OutputWindowView.
            made = dynamic_cast<OutputWindowView *>(view.get());
            return view;
        }
        QPointer<OutputWindowView> made;
    };

    // Valid only once the program has made its output window through toolkit_.
    OutputWindowView &output() const { return *toolkit_.made; }
    static program::PixelRect frameOf(const QWidget &window)
    {
        const QRect r = window.frameGeometry();
        return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    }

    FakeTime time_;
    Toolkit toolkit_;
};

} // namespace qt_test
