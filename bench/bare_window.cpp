// The reference for the program's start and footprint: a bare Qt window of
// a given size that paints itself once, with nothing of the program in it.
// It writes the moment of its first paint on standard error in the trace's
// form ("tirel-trace <wall-clock microseconds> <CPU microseconds> paint"),
// so that bench/start-against-bare reads both programs alike.
//
//   tirel-bare-window WIDTH HEIGHT
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (painted_)
            return;
        painted_ = true;
        const auto wall =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(stderr, "tirel-trace %lld %lld paint\n", static_cast<long long>(wall.count()),
                     static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC);
        std::fflush(stderr);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tirel-bare-window WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "tirel-bare-window: the size must be two positive numbers\n");
        return 2;
    }
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
