// tirel-frame-loop: the time of the movie's frames, drawn by the core into a
// raster::Picture as every front end draws them, for comparing builds of
// the same code: the native one, and the WebAssembly one under Node
// (bench/web-figures runs both in one go). Plays one whole cycle of the
// movie, frame after frame without waiting, and prints the frames and the
// mean time per frame.
//
//   tirel-frame-loop [RATIO]     (device pixel ratio, default 1)

#include "animation/Movie.h"
#include "raster/Picture.h"
#include "render/AreaLook.h"
#include "render/Scene.h"
#include "scene/SceneState.h"
#include "startup/Main.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const double ratio = argc > 1 ? std::atof(argv[1]) : 1.0;
    SceneState s;
    static_cast<void>(startup::Main(s, "")); // the empty argument text always starts
    s.ControlMode = kModeAutomatic;
    raster::Picture area;
    area.setForeground(kAreaForeground);
    area.setBackground(kAreaBackground);
    const int side = static_cast<int>(std::lround(kPictureSide * (ratio > 0.0 ? ratio : 1.0)));
    area.setAreaSize(side, side, ratio);
    area.setScale(0.0f, 0.0f, kAutomaticScale, kAutomaticScale);

    MovieProgramme programme;
    programme.start();
    int frames = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        const MovieProgramme::Step step = programme.next(s);
        if (step == MovieProgramme::Step::Frame) {
            subRefresh(s, area);
            area.forgetChanged();
            ++frames;
        } else if (step == MovieProgramme::Step::Stop || (step == MovieProgramme::Step::Pause && programme.endsCycle())) {
            break;
        }
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    std::printf("%d frames at ratio %g: %.3f ms a frame\n", frames, ratio, spent.count() / frames);
    return 0;
}
