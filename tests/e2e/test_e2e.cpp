// End-to-end checks of the real tirel binary on an X display (run under
// Xvfb by CTest, which names the xcb platform: the test's own application
// connects to the same display to find the window and to look at what it
// shows).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString tirelPath()
{
    return QString::fromLocal8Bit(TIREL_BINARY);
}

// Geometry of the visible top-level windows of a process, as xdotool sees them.
std::optional<QRect> windowOf(qint64 pid)
{
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)});
    search.waitForFinished(5000);
    const QStringList ids = QString::fromLocal8Bit(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    std::optional<QRect> widest;
    for (const QString &id : ids) {
        QProcess geometry;
        geometry.start("xdotool", {"getwindowgeometry", "--shell", id});
        geometry.waitForFinished(5000);
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString &line : QString::fromLocal8Bit(geometry.readAllStandardOutput()).split('\n')) {
            const auto parts = line.split('=');
            if (parts.size() != 2)
                continue;
            const int v = parts[1].toInt();
            if (parts[0] == "X")
                x = v;
            if (parts[0] == "Y")
                y = v;
            if (parts[0] == "WIDTH")
                w = v;
            if (parts[0] == "HEIGHT")
                h = v;
        }
        if (!widest || w > widest->width())
            widest = QRect(x, y, w, h);
    }
    return widest;
}

int countColour(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++n;
    return n;
}

} // namespace

TEST(EndToEnd, SlashCEndsAtOnceWithoutAWindow)
{
    QProcess tirel;
    tirel.start(tirelPath(), {"/c"});
    ASSERT_TRUE(tirel.waitForFinished(5000));
    EXPECT_EQ(tirel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tirel.exitCode(), 0);
    EXPECT_FALSE(windowOf(tirel.processId()).has_value());
}

TEST(EndToEnd, TheWindowSpansTheScreenAndShowsTheCurve)
{
    QProcess tirel;
    tirel.start(tirelPath(), {"/s"});
    ASSERT_TRUE(tirel.waitForStarted(5000));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<QRect> window;
    for (int i = 0; i < 100 && !(window = windowOf(tirel.processId())); ++i)
        QTest::qWait(100);
    ASSERT_TRUE(window.has_value()) << "no window appeared";
    EXPECT_EQ(window->width(), screen.width());

    // The movie starts with the curve alone: blue arms and yellow arms.
    bool seen = false;
    for (int i = 0; i < 50 && !seen; ++i) {
        QTest::qWait(100);
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen = countColour(shot, 0x0000FF) > 20 && countColour(shot, 0xFFFF00) > 20;
    }
    EXPECT_TRUE(seen) << "the curve's colours did not appear";

    EXPECT_EQ(tirel.state(), QProcess::Running);
    tirel.terminate();
    tirel.waitForFinished(5000);
}
