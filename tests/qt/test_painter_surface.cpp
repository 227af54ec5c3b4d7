// The painter surface against the area's picture: the same calls must put
// the same ink in the same places, in the same colours, with the same line
// widths and patterns.

#include "InkCompare.h"
#include "SceneFixture.h"

#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "linux/qt/PainterSurface.h"
#include "linux/qt/PictureImage.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

constexpr Colour kBackground = 0xF0F0F0;

// How alike the two pictures must be.
enum class Match {
    Exact,      // pixel for pixel, within a small tolerance of colour
    SamePixels, // ink in exactly the same pixels
    Near,       // ink within a pixel of each other's, in the same colours
};

struct DrawCase {
    const char *name;
    int side;    // logical pixels of the area
    double dpr;  // device pixel ratio
    float scale; // user scale of the square
    std::function<void(DrawingSurface &)> draw;
    // Lines on the pixel grid come out the same from both, pixel for
    // pixel. Qt strokes the pieces of a thin polyline one by one, so where
    // they meet a pixel a piece half covers is blended twice: a run of
    // pieces has its ink in the same pixels, not quite the same colour.
    // Slanted lines and circles are antialiased each renderer its own way.
    Match match;
};

void PrintTo(const DrawCase &c, std::ostream *os)
{
    *os << c.name;
}

QImage drawnByPicture(const DrawCase &c)
{
    raster::Picture area;
    area.setForeground(0x000000);
    area.setBackground(kBackground);
    setLogicalSize(area, QSize(c.side, c.side), c.dpr);
    area.setScale(0.0f, 0.0f, c.scale, c.scale);
    area.setRetained(true);
    area.clear();
    c.draw(area);
    area.setRetained(false);
    return imageOf(area).copy();
}

QImage drawnByPainterSurface(const DrawCase &c)
{
    const int physical = static_cast<int>(c.side * c.dpr + 0.5);
    QImage image(physical, physical, QImage::Format_RGB32);
    image.setDevicePixelRatio(c.dpr);
    QPainter painter(&image);
    {
        PainterSurface area(painter, QSizeF(c.side, c.side), c.dpr);
        area.setForeground(0x000000);
        area.setBackground(kBackground);
        area.setScale(0.0f, 0.0f, c.scale, c.scale);
        area.setRetained(true);
        area.clear();
        c.draw(area);
        area.setRetained(false);
    }
    painter.end();
    return image;
}

// A run of short pieces along a horizontal line: the pattern runs on
// through the joints instead of starting afresh in every piece.
void dashedRun(DrawingSurface &area, LineStyle style)
{
    area.setLineStyle(style);
    area.setPoint(4, 20, Palette::kLightBlue);
    for (int x = 7; x <= 58; x += 3)
        area.lineTo(float(x), 20, Palette::kLightBlue);
    area.setLineStyle(LineStyle::Solid);
}

void startedFrame(DrawingSurface &area, LayerSet layers)
{
    SceneState s = scene_test::startedScene();
    layers.writeTo(s);
    s.Zinclin = 120.0f;
    s.Zrotat = -30.0f;
    subRefresh(s, area);
}

class PainterSurfaceMatchesImage : public testing::TestWithParam<DrawCase> {};

TEST_P(PainterSurfaceMatchesImage, SameInk)
{
    const DrawCase &c = GetParam();
    const QImage expected = drawnByPicture(c);
    const QImage actual = drawnByPainterSurface(c);
    ASSERT_EQ(actual.size(), expected.size());
    if (c.match == Match::Exact) {
        EXPECT_EQ(ink::differingPixels(expected, actual, 40), 0);
        return;
    }
    const ink::Comparison result =
        ink::compare(expected, actual, 0xFF000000u | kBackground, c.match == Match::SamePixels ? 0 : 1);
    EXPECT_GT(result.referenceInk, 0);
    if (c.match == Match::SamePixels) {
        EXPECT_EQ(result.missing, 0.0) << result;
        EXPECT_EQ(result.extra, 0.0) << result;
    } else {
        EXPECT_LE(result.missing, 0.01) << result;
        EXPECT_LE(result.extra, 0.03) << result;
        // The dots of thin slanted lines: the area's picture keeps them one
        // strong pixel, the painter spreads them paler over several.
        EXPECT_LE(result.colourMismatch, 0.05) << result;
        // About as much ink: a line of the wrong width would differ by half.
        EXPECT_NEAR(double(result.otherInk) / result.referenceInk, 1.0, 0.2) << result;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PainterSurfaceMatchesImage,
    testing::Values(DrawCase{"HorizontalLine", 64, 1.0, 64.0f,
                             [](DrawingSurface &a) { a.line(5, 10, 50, 10, Palette::kLightRed); }, Match::Exact},
                    DrawCase{"VerticalLineTwoWide", 64, 1.0, 64.0f,
                             [](DrawingSurface &a) {
                                 a.setLineWidth(2);
                                 a.line(20, 5, 20, 50, Palette::kLightGreen);
                             },
                             Match::Exact},
                    DrawCase{"UserScale", 70, 1.0, 350.0f,
                             [](DrawingSurface &a) {
                                 a.line(50, 100, 300, 100, Palette::kBlack);
                                 a.line(100, 20, 100, 330, Palette::kBlack);
                             },
                             Match::Exact},
                    DrawCase{"PointTwoWide", 32, 1.0, 32.0f,
                             [](DrawingSurface &a) {
                                 a.setLineWidth(2);
                                 a.setPoint(10, 12, Palette::kLightBlue);
                                 a.setLineWidth(1);
                                 a.setPoint(20, 12, Palette::kYellow);
                             },
                             Match::Exact},
                    // A run is stroked when it ends: with the pen it was drawn with,
                    // not the one set before the next call.
                    DrawCase{"PenChangedAfterRun", 64, 1.0, 64.0f,
                             [](DrawingSurface &a) {
                                 a.setLineWidth(2);
                                 a.setPoint(10, 10, Palette::kLightBlue);
                                 a.lineTo(40, 10, Palette::kLightBlue);
                                 a.lineTo(40, 40, Palette::kLightBlue);
                                 a.setLineWidth(1);
                                 a.setLineStyle(LineStyle::Dot);
                                 a.line(10, 50, 50, 50, Palette::kBlack);
                                 a.setLineStyle(LineStyle::Solid);
                             },
                             Match::Exact},
                    DrawCase{"DashRun", 64, 1.0, 64.0f, [](DrawingSurface &a) { dashedRun(a, LineStyle::Dash); },
                             Match::SamePixels},
                    DrawCase{"DotRun", 64, 1.0, 64.0f, [](DrawingSurface &a) { dashedRun(a, LineStyle::Dot); },
                             Match::SamePixels},
                    DrawCase{"DashDotRun", 64, 1.0, 64.0f, [](DrawingSurface &a) { dashedRun(a, LineStyle::DashDot); },
                             Match::SamePixels},
                    DrawCase{"DotsAtPixelRatioTwo", 64, 2.0, 64.0f,
                             [](DrawingSurface &a) { dashedRun(a, LineStyle::Dot); }, Match::SamePixels},
                    DrawCase{"Circle", 64, 1.0, 64.0f,
                             [](DrawingSurface &a) {
                                 a.setLineWidth(2);
                                 a.circle(32, 32, 20);
                             },
                             Match::Near},
                    DrawCase{"AllLayers", 300, 1.0, 300.0f, [](DrawingSurface &a) { startedFrame(a, LayerSet::all()); },
                             Match::Near},
                    DrawCase{"AllLayersAtPixelRatioTwo", 150, 2.0, 300.0f,
                             [](DrawingSurface &a) { startedFrame(a, LayerSet::all()); }, Match::Near}),
    scene_test::caseName<DrawCase>);

} // namespace
