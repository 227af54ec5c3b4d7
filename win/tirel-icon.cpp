// Draws the program's icon, the model itself, with the program's own
// drawing code, and writes it as an .ico file (tirel-icon FILE.ico) or, for
// the page's web app manifest, as one PNG of a given side (tirel-icon --png
// SIDE FILE.png).
//
// The picture is the one the Linux desktop icons and windows show
// (render/Icon.h): from above an edge of the tetrahedron, so that it reads
// as a triangle around the curve, at the icon's pixel ratio for each size
// (thinner lines at the small sizes Windows shows in title bars and lists).

#include "raster/IconPixels.h"
#include "win/IconFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

win::IconImage drawIcon(int side)
{
    win::IconImage image;
    image.side = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    raster::drawIconPixels(raster::Target{image.pixels.data(), side, side, side});
    return image;
}

// Writes `file` to `path` whole or not at all: a temporary file beside it,
// renamed when written.
int writeWhole(const std::filesystem::path &path, const std::vector<std::uint8_t> &file)
{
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

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2)
        return writeWhole(argv[1], win::iconFile({drawIcon(16), drawIcon(32), drawIcon(48), drawIcon(256)}));
    if (argc == 4 && std::string(argv[1]) == "--png") {
        char *end = nullptr;
        const long side = std::strtol(argv[2], &end, 10);
        if (end != argv[2] && *end == '\0' && side >= 16 && side <= 1024)
            return writeWhole(argv[3], win::pngFile(drawIcon(static_cast<int>(side))));
    }
    std::fprintf(stderr, "usage: tirel-icon FILE.ico\n       tirel-icon --png SIDE FILE.png   (SIDE 16 to 1024)\n");
    return 2;
}
