/*
 * Builds the saver's look, screen and movie in that order, from the host's options or colours. It
 * hooks the screen's paints to the movie's observer and listens to the host window. start() puts
 * the scene in automatic mode, draws once and starts the timer. Host events then redraw, re-put
 * the last picture or close the movie.
 */
#include "program/SaverSession.h"

#include "program/MovieObserver.h"
#include "scene/SceneState.h"

#include <utility>

namespace program {

namespace {

startup::SaverOptions inScheme(startup::SaverScheme scheme)
{
    startup::SaverOptions options;
    options.scheme = scheme;
    return options;
}

} // namespace

// The look and the screen exist by now: the movie's parts are made after
// them.
MovieParts SaverSession::withLook(MovieParts parts, bool showFrameRate)
{
    // Must precede drawThrough(), whose result depends on whether the corner is there.
    if (showFrameRate)
        look_.showFrameRate(screen_, parts.clock);
    parts.drawThrough = look_.drawThrough();
    return parts;
}

// For hosts that pass options: the light colours become a platform report with takesOptions true.
SaverSession::SaverSession(SceneState &s, HostWindow &window, const startup::SaverOptions &options,
                           Colour lightForeground, Colour lightBackground, MovieParts parts)
    : SaverSession(s, window, options, SaverPlatform{AreaColours{lightForeground, lightBackground}, true},
                   std::move(parts))
{}

SaverSession::SaverSession(SceneState &s, HostWindow &window, const startup::SaverOptions &options,
                           const SaverPlatform &platform, MovieParts parts)
    : SaverSession(s, window, saverColours(options, platform), std::move(parts))
{}

SaverSession::SaverSession(SceneState &s, HostWindow &window, const SaverColours &colours, MovieParts parts)
    : s_(s)
    , window_(window)
    , look_(colours)
    , screen_(window, look_.foreground(), look_.background())
    , movie_(s, withLook(std::move(parts), colours.showFrameRate), *this)
{
    if (MovieObserver *observer = movie_.parts().observer)
        screen_.setPainted([observer] { observer->areaPainted(); });
    movie_.showOn(screen_);
    window_.listen(this);
}

SaverSession::SaverSession(SceneState &s, HostWindow &window, startup::SaverScheme scheme, Colour lightForeground,
                           Colour lightBackground, MovieParts parts)
    : SaverSession(s, window, inScheme(scheme), lightForeground, lightBackground, std::move(parts))
{}

SaverSession::~SaverSession()
{
    // Unhooks the session, so no host event reaches it once it is destroyed.
    window_.listen(nullptr);
}

void SaverSession::start()
{
    if (movie_.closed())
        return;
    // Automatic mode is set before the first redraw so that frame already shows it; a closed movie
    // is left untouched.
    s_.ControlMode = kModeAutomatic;
    redraw();
    movie_.setTmrOneEnabled(true);
}

void SaverSession::redraw()
{
    movie_.drawFrame();
}

void SaverSession::beep()
{
    // A saver beeps at no activation: it would wake the room.
}

void SaverSession::hostResized()
{
    redraw();
}

void SaverSession::hostExposed()
{
    // Puts the last picture again without drawing a new frame.
    screen_.putAll();
}

void SaverSession::hostGone()
{
    movie_.close();
}

} // namespace program
