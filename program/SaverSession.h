#pragma once

#include "program/HostWindow.h"
#include "program/MovieCore.h"
#include "program/SaverLook.h"
#include "program/SaverScreen.h"

struct SceneState;

namespace program {

// The movie in a screen-saver host's window, composed once for every
// platform: the host's window with its events, the saver's screen in the
// scheme's look, and the movie as automatic mode plays it, without window,
// panel or beep of its own. The host's window must outlive the session.
class SaverSession final : private MovieOwner, private HostEvents {
public:
    // `lightForeground`, `lightBackground`: the light scheme's colours, the
    // output window's area as the platform shows it. `options`: the scheme,
    // and whether the frame rate is shown (measured on the parts' clock).
    SaverSession(SceneState &s, HostWindow &window, const startup::SaverOptions &options, Colour lightForeground,
                 Colour lightBackground, MovieParts parts);
    // The options as the host passed them, the look as the platform
    // reports it: saverColours() decides the scheme, the colours and the
    // frame rate.
    SaverSession(SceneState &s, HostWindow &window, const startup::SaverOptions &options,
                 const SaverPlatform &platform, MovieParts parts);
    SaverSession(SceneState &s, HostWindow &window, startup::SaverScheme scheme, Colour lightForeground,
                 Colour lightBackground, MovieParts parts);
    ~SaverSession();
    SaverSession(const SaverSession &) = delete;
    SaverSession &operator=(const SaverSession &) = delete;

    // False when the event loop had no timer to give.
    bool hasTimers() const { return movie_.hasTimers(); }
    // Automatic mode: the first redraw at once, the movie with the first
    // tick.
    void start();

    // The one redraw of the saver's screen.
    void redraw() override;
    bool closed() const { return movie_.closed(); }
    const MoviePlayer &movie() const { return movie_.player(); }
    const SaverScreen &screen() const { return screen_; }

private:
    void beep() override;
    void hostResized() override;
    void hostExposed() override;
    void hostGone() override;
    SaverSession(SceneState &s, HostWindow &window, const SaverColours &colours, MovieParts parts);
    MovieParts withLook(MovieParts parts, bool showFrameRate);

    SceneState &s_;
    HostWindow &window_;
    SaverLook look_;
    SaverScreen screen_;
    MovieCore movie_;
};

} // namespace program
