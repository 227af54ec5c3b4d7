#include "ui/Program.h"

#include "scene/SceneState.h"
#include "render/Scene.h"
#include "ui/PictureArea.h"
#include "ui/frmControls.h"
#include "ui/frmInfo.h"
#include "ui/frmTirelOutput.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

class SteadyClock : public MovieClock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

const SteadyClock kSteadyClock;

} // namespace

Program::Program(SceneState &s, const MovieClock *clock)
    : beep([] { QApplication::beep(); }), s_(s), clock_(clock ? clock : &kSteadyClock)
{
}

Program::~Program()
{
    delete info_;
    delete controls_;
    delete output_;
}

frmTirelOutput *Program::output() const
{
    return output_;
}

frmControls *Program::existingControls() const
{
    return controls_;
}

frmInfo *Program::info() const
{
    return info_;
}

void Program::showOutput()
{
    if (closed_)
        return;
    if (!output_)
        output_ = new frmTirelOutput(*this);
    output_->show();
}

void Program::subRefresh()
{
    if (closed_ || !output_)
        return;
    frmControls *panel = controls();
    PictureArea &area = output_->picBeeld();
    area.prepareFrame();
    DrawingSurface &target = drawThroughForTest ? *drawThroughForTest : area.surface();
    ::subRefresh(s_, *panel, target);
}

frmControls *Program::controls()
{
    if (closed_)
        return nullptr;
    if (!controls_) {
        controls_ = new frmControls(
            s_, [this] { subRefresh(); }, [this] { subShowInfo(); });
    }
    return controls_;
}

void Program::subShowInfo()
{
    if (closed_)
        return;
    ::subShowInfo(info_);
}

void Program::outputClosing()
{
    if (closed_)
        return;
    closed_ = true;
    if (controls_)
        controls_->close();
    if (info_)
        info_->close();
    QCoreApplication::quit();
}
