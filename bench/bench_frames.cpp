// tirel-bench: the cost of a frame of the atom model, drawn by the area's
// own rasteriser and, as the reference measured in the same run, by the
// general painter through PainterSurface into an image of the same size and
// ratio. The argument of each frame benchmark is the device pixel ratio; the
// area is always the automatic-mode square of 693 logical pixels.

#include "startup/Main.h"
#include "geometry/Geometry.h"
#include "render/AreaLook.h"
#include "render/DrawingSurface.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "raster/Picture.h"
#include "linux/qt/PainterSurface.h"
#include "linux/qt/PictureImage.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kAreaSide = kPictureSide; // logical pixels
constexpr float kScale = kAutomaticScale;

SceneState startedScene()
{
    SceneState s;
    static_cast<void>(startup::Main(s, "")); // the empty argument text always starts
    return s;
}

// Takes every drawing call and draws nothing: what is left of a frame is
// the model's own work, the curve builds and projections.
class NoSurface : public DrawingSurface {
public:
    void setScale(float, float, float, float) override {}
    void setLineWidth(int) override {}
    void setLineStyle(LineStyle) override {}
    void setPoint(float, float, Colour) override {}
    void lineTo(float, float, Colour) override {}
    void line(float, float, float, float, Colour) override {}
    void circle(float, float, float) override {}
    void clear() override {}
    void setRetained(bool) override {}
};

// Draws the scene again and again into one surface, as the program does.
void runFrames(benchmark::State &state, SceneState s)
{
    const qreal dpr = static_cast<qreal>(state.range(0));
    raster::Picture area;
    area.setForeground(kAreaForeground);
    area.setBackground(kAreaBackground);
    setLogicalSize(area, QSize(kAreaSide, kAreaSide), dpr);
    area.setScale(0.0f, 0.0f, kScale, kScale);
    subRefresh(s, area); // the first frame pays for first-use set-up
    for (auto _ : state) {
        subRefresh(s, area);
        benchmark::DoNotOptimize(area.pixels().pixels);
        benchmark::ClobberMemory();
    }
}

// The same frames drawn by the general painter with antialiasing into an
// image like the area's, the reference the rasteriser is measured against.
// The painter stays open across frames, as the cheapest way it can be used.
void runFramesWithPainter(benchmark::State &state, SceneState s)
{
    const double dpr = static_cast<double>(state.range(0));
    const int side = static_cast<int>(std::lround(kAreaSide * dpr));
    QImage image(QSize(side, side), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter painter(&image);
    PainterSurface area(painter, QSizeF(kAreaSide, kAreaSide), dpr);
    area.setForeground(kAreaForeground);
    area.setBackground(kAreaBackground);
    area.setScale(0.0f, 0.0f, kScale, kScale);
    subRefresh(s, area); // the first frame pays for first-use set-up
    for (auto _ : state) {
        subRefresh(s, area);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

void runModel(benchmark::State &state, SceneState s)
{
    NoSurface area;
    for (auto _ : state) {
        subRefresh(s, area);
        benchmark::DoNotOptimize(s.CurveX.data());
        benchmark::ClobberMemory();
    }
}

// Every layer on (the enhanced curves add nothing while nEnhance is 0) at
// the start-up view, twist and torsion.
SceneState heaviestScene()
{
    SceneState s = startedScene();
    LayerSet::all().writeTo(s);
    return s;
}

void BM_HeaviestFrame(benchmark::State &state)
{
    runFrames(state, heaviestScene());
}

void BM_HeaviestFramePainter(benchmark::State &state)
{
    runFramesWithPainter(state, heaviestScene());
}

void BM_HeaviestModel(benchmark::State &state)
{
    runModel(state, heaviestScene());
}

// The movie's third layer set (curve, tetrahedron, axes, orbital outlines)
// at the first view of its third segment.
SceneState movieScene()
{
    SceneState s = startedScene();
    LayerSet{Layer::Curve, Layer::Tetrahedron, Layer::Axes, Layer::Orbitals}.writeTo(s);
    s.Zinclin = 140.0f;
    s.Zrotat = -45.0f;
    s.Twist = static_cast<float>(s.TwistStart);
    return s;
}

void BM_MovieFrame(benchmark::State &state)
{
    runFrames(state, movieScene());
}

void BM_MovieFramePainter(benchmark::State &state)
{
    runFramesWithPainter(state, movieScene());
}

void BM_MovieModel(benchmark::State &state)
{
    runModel(state, movieScene());
}

// The frame with every layer off: clear and hand over, nothing drawn.
void BM_EmptyFrame(benchmark::State &state)
{
    SceneState s = startedScene();
    LayerSet{}.writeTo(s);
    runFrames(state, s);
}

// One build of the four-armed curve at the start-up values.
void BM_BuildCurve(benchmark::State &state)
{
    SceneState s = startedScene();
    for (auto _ : state) {
        float twist = s.Twist;
        subBuildCurve(s, twist);
        benchmark::DoNotOptimize(s.CurveX.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

// TIREL_BENCH_ITERATIONS=N runs every benchmark exactly N times, so an
// instruction count under callgrind divides into a count per frame.
int main(int argc, char **argv)
{
    const char *fixed = std::getenv("TIREL_BENCH_ITERATIONS");
    const long iterations = fixed ? std::strtol(fixed, nullptr, 10) : 0;
    const auto add = [&](const char *name, void (*fn)(benchmark::State &), bool perRatio) {
        // The CPU time of every thread: the painter hands large fills to
        // worker threads, whose time is part of its frame.
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, fn)->MeasureProcessCPUTime();
        if (perRatio)
            b->Arg(1)->Arg(2);
        if (iterations > 0)
            b->Iterations(iterations);
    };
    add("BM_HeaviestFrame", BM_HeaviestFrame, true);
    add("BM_MovieFrame", BM_MovieFrame, true);
    add("BM_EmptyFrame", BM_EmptyFrame, true);
    add("BM_HeaviestModel", BM_HeaviestModel, false);
    add("BM_MovieModel", BM_MovieModel, false);
    add("BM_BuildCurve", BM_BuildCurve, false);
    // Last: whatever state the painter's vector code leaves in the
    // processor cannot touch the figures above.
    add("BM_HeaviestFramePainter", BM_HeaviestFramePainter, true);
    add("BM_MovieFramePainter", BM_MovieFramePainter, true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
