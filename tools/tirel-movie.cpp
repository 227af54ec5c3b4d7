// tirel-movie: writes the program's movie, one full cycle of its programme
// or several, as a looping animated WebP: every frame drawn as the output
// window draws it in automatic mode, shown 40 ms, and the frame before each
// pause held for the pause's three seconds more.
//
// Where the programme draws the same picture twice in a row (the angle at
// which one run ends and the next begins), the encoder keeps one frame
// shown 80 ms: the movie looks the same, with a frame fewer in the file.

#include "animation/Movie.h"
#include "startup/Main.h"
#include "render/AreaLook.h"
#include "render/Scene.h"
#include "scene/SceneState.h"
#include "tools/CommandLine.h"
#include "tools/MovieOptions.h"
#include "tools/Picture.h"
#include "tools/ResultFile.h"
#include "tools/Terminal.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kProgram = "tirel-movie";

constexpr int kFrameMs = static_cast<int>(MoviePlayer::kFrameInterval.count());
constexpr int kPauseMs = static_cast<int>(MoviePlayer::kPauseLength.count());

using movie_tool::movieOptions;
using movie_tool::Options;
using movie_tool::parseOptions;
using movie_tool::usage;

// The programme as the program plays it: started as the program starts,
// in automatic mode. A cycle ends with the pause after the last segment of
// the last layer set.
class Cycles {
public:
    explicit Cycles(int cycles)
        : cyclesLeft_(cycles)
    {
        static_cast<void>(startup::Main(s_, "")); // the empty argument text always starts
        s_.ControlMode = kModeAutomatic;
        programme_.start();
    }

    SceneState &state() { return s_; }

    // Frame or Pause; Stop once the cycles are over.
    MovieProgramme::Step next()
    {
        if (cyclesLeft_ == 0)
            return MovieProgramme::Step::Stop;
        const MovieProgramme::Step step = programme_.next(s_);
        if (step == MovieProgramme::Step::Pause && programme_.endsCycle())
            --cyclesLeft_;
        return step;
    }

private:
    SceneState s_;
    MovieProgramme programme_;
    int cyclesLeft_;
};

int frameCount(int cycles)
{
    Cycles programme(cycles);
    int frames = 0;
    for (MovieProgramme::Step step; (step = programme.next()) != MovieProgramme::Step::Stop;)
        frames += step == MovieProgramme::Step::Frame ? 1 : 0;
    return frames;
}

struct EncoderDeleter {
    void operator()(WebPAnimEncoder *encoder) const { WebPAnimEncoderDelete(encoder); }
};

// Progress, shown only where standard error is a terminal. The count of
// frames it shows costs a second play of the programme, so it is made only
// there.
class Progress {
public:
    explicit Progress(int cycles)
        : shown_(stderrIsTerminal())
        , frames_(shown_ ? frameCount(cycles) : 0)
    {}
    void frame(int done)
    {
        if (shown_)
            std::fprintf(stderr, "\r%s: frame %d of %d", kProgram, done, frames_);
    }
    void end()
    {
        if (shown_)
            std::fputc('\n', stderr);
    }

private:
    bool shown_;
    int frames_;
};

// Encodes the movie; on failure says why in `error`.
bool encodeMovie(const Options &o, std::vector<std::uint8_t> &out, std::string &error)
{
    WebPAnimEncoderOptions options;
    WebPConfig config;
    WebPPicture picture;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        error = "the WebP library does not match its headers";
        return false;
    }
    options.anim_params.loop_count = 0; // forever
    options.anim_params.bgcolor = 0xFF000000u | kPictureBackground;
    // Lossless, so that every frame is exactly the frame drawn.
    WebPConfigLosslessPreset(&config, 6);
    const std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(WebPAnimEncoderNew(o.size, o.size, &options));
    if (!encoder) {
        error = "cannot start the WebP encoder";
        return false;
    }
    picture.use_argb = 1;
    picture.width = o.size;
    picture.height = o.size;
    if (!WebPPictureAlloc(&picture)) {
        error = "out of memory";
        return false;
    }
    const std::unique_ptr<WebPPicture, void (*)(WebPPicture *)> pictureOwner(&picture, WebPPictureFree);

    raster::Picture area;
    prepareImage(area, o.size, 1.0, kAutomaticScale);

    Progress progress(o.cycles);
    Cycles programme(o.cycles);
    int timestamp = 0; // ms, when the next frame starts
    int frames = 0;
    for (MovieProgramme::Step step; (step = programme.next()) != MovieProgramme::Step::Stop;) {
        if (step == MovieProgramme::Step::Pause) {
            // The frame shown last stays up through the pause.
            timestamp += kPauseMs;
            continue;
        }
        subRefresh(programme.state(), area);
        // Both hold 0xAARRGGBB words, whatever the byte order.
        const raster::Target &pixels = area.pixels();
        for (int y = 0; y < o.size; ++y)
            std::memcpy(picture.argb + std::size_t(y) * std::size_t(picture.argb_stride), pixels.row(y),
                        std::size_t(o.size) * 4);
        if (!WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config)) {
            error = WebPAnimEncoderGetError(encoder.get());
            return false;
        }
        timestamp += kFrameMs;
        progress.frame(++frames);
    }
    progress.end();
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &data)) {
        error = WebPAnimEncoderGetError(encoder.get());
        return false;
    }
    out.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine line(movieOptions());
    Options o;
    if (const std::optional<int> status = parseOrFinish(kProgram, line, argc, argv, parseOptions, usage, o))
        return *status;

    // Opened before the minutes of encoding, so that a file that cannot
    // be written is known at once.
    ResultFile file(o.file);
    if (!file.open()) {
        reportNotWritten(kProgram, file);
        return 1;
    }
    std::vector<std::uint8_t> movie;
    std::string error;
    if (!encodeMovie(o, movie, error)) {
        std::fprintf(stderr, "%s: cannot encode the movie: %s\n", kProgram, error.c_str());
        return 1;
    }
    if (!file.write(std::string_view(reinterpret_cast<const char *>(movie.data()), movie.size())) || !file.finish()) {
        reportNotWritten(kProgram, file);
        return 1;
    }
    return 0;
}
