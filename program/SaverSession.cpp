#include "program/SaverSession.h"

#include "program/MovieObserver.h"
#include "scene/SceneState.h"

#include <utility>

namespace program {

MovieParts SaverSession::withLook(MovieParts parts, SaverLook &look)
{
    parts.drawThrough = look.drawThrough();
    return parts;
}

SaverSession::SaverSession(SceneState &s, HostWindow &window, startup::SaverScheme scheme, Colour lightForeground,
                           Colour lightBackground, MovieParts parts)
    : s_(s)
    , window_(window)
    , look_(scheme, lightForeground, lightBackground)
    , screen_(window, look_.foreground(), look_.background())
    , movie_(s, withLook(std::move(parts), look_), *this)
{
    if (MovieObserver *observer = movie_.parts().observer)
        screen_.setPainted([observer] { observer->areaPainted(); });
    movie_.showOn(screen_);
    window_.listen(this);
}

SaverSession::~SaverSession()
{
    window_.listen(nullptr);
}

void SaverSession::start()
{
    if (movie_.closed())
        return;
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
    screen_.putAll();
}

void SaverSession::hostGone()
{
    movie_.close();
}

} // namespace program
