// Draws the program's icon, the model itself, with the program's own
// drawing code, and writes it as an .ico file: tirel-icon FILE.ico
//
// The picture is the one the Linux desktop icons show (the frame tool's
// --layers curve,tetrahedron --inclination 110 --rotation 20 --twist -35
// --scale 300 --dpr 2, drawn in packaging/): from above an edge of the
// tetrahedron, so that it reads as a triangle around the curve. The small
// sizes, which Windows shows in title bars and lists, are drawn with
// thinner lines (a pixel ratio of 1 at 32 pixels, 0.5 at 16) so that the
// lines keep apart.

#include "app/Main.h"
#include "raster/Canvas.h"
#include "render/ControlsLabels.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "win/IconFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

win::IconImage drawIcon(int side)
{
    SceneState s;
    Main(s, "");
    LayerSet{Layer::Curve, Layer::Tetrahedron}.writeTo(s);
    s.Zinclin = 110.0f;
    s.Zrotat = 20.0f;
    s.Twist = -35.0f;

    win::IconImage image;
    image.side = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    const double pixelRatio = side >= 48 ? 2.0 : side / 32.0;
    raster::Canvas canvas;
    // The pictures' colours: black on the menu grey.
    canvas.setForeground(0x000000);
    canvas.setBackground(0xF0F0F0);
    canvas.setArea(raster::Target{image.pixels.data(), side, side, side}, side, side, pixelRatio);
    canvas.setScale(0.0f, 0.0f, 300.0f, 300.0f);
    NoLabels labels;
    subRefresh(s, labels, canvas);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tirel-icon FILE.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> file = win::fnIconFile({drawIcon(16), drawIcon(32), drawIcon(48), drawIcon(256)});

    // Whole or not at all: a temporary file beside it, renamed when written.
    const std::filesystem::path path = argv[1];
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "tirel-icon: cannot write %s\n", temporary.string().c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "tirel-icon: cannot write %s: %s\n", path.string().c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
