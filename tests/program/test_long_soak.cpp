// A hundred hours of the movie in the windowed program, on fake views and
// the test's own timers, while a seeded random user switches modes, opens
// and closes the Controls panel and the Info window, clicks every control
// and types into the torsion box. After every frame the scene's invariants
// hold and the value labels show the scene; every drawing call is checked,
// and only every hundredth frame is drawn into pixels. The heap in use at
// the end of each cycle of the movie is what it was after the first: this
// executable counts every byte its operator new hands out.
#include "FakeTime.h"
#include "FakeViews.h"
#include "program/MovieObserver.h"
#include "render/DrawingSurface.h"
#include "program/ValueText.h"
#include "scene/SceneState.h"
#include "startup/Main.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <sstream>
#include <string>

// --- The bytes in use ---------------------------------------------------------
//
// Every allocation of this executable goes through these, which count the
// bytes asked for. (Not the C library's usable size of each block: a block
// reused from its free lists may be a few bytes larger than the same
// request got before, which is the allocator's doing, not the program's.)
// Each block carries the size asked for, and how far the caller's part
// lies from the block's start, in a header just before the caller's part.

namespace {

std::atomic<std::int64_t> liveBytes{0};

struct Header {
    std::size_t size;
    std::size_t offset;
};
// The header's room, keeping the caller's part as aligned as malloc's.
constexpr std::size_t kHeader =
    (sizeof(Header) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

void *allocate(std::size_t size, std::size_t alignment = 0) noexcept
{
    const std::size_t offset = std::max(kHeader, alignment);
    if (size > SIZE_MAX - offset)
        return nullptr;
    void *block = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (posix_memalign(&block, alignment, offset + size) != 0)
            block = nullptr;
    } else {
        block = std::malloc(offset + size);
    }
    if (!block)
        return nullptr;
    auto *p = static_cast<unsigned char *>(block) + offset;
    const Header header{size, offset};
    std::memcpy(p - sizeof header, &header, sizeof header);
    liveBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    return p;
}

void release(void *p) noexcept
{
    if (!p)
        return;
    Header header;
    std::memcpy(&header, static_cast<unsigned char *>(p) - sizeof header, sizeof header);
    liveBytes.fetch_sub(static_cast<std::int64_t>(header.size), std::memory_order_relaxed);
    std::free(static_cast<unsigned char *>(p) - header.offset);
}

void *allocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    if (void *p = allocate(size, alignment))
        return p;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size)
{
    return allocateOrThrow(size);
}
void *operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void *operator new(std::size_t size, std::align_val_t a)
{
    return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void *operator new[](std::size_t size, std::align_val_t a)
{
    return allocateOrThrow(size, static_cast<std::size_t>(a));
}
void *operator new(std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocate(size, static_cast<std::size_t>(a));
}
void *operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void *p) noexcept
{
    release(p);
}
void operator delete[](void *p) noexcept
{
    release(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    release(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    release(p);
}
void operator delete(void *p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void *p, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    release(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    release(p);
}

namespace {

using program::PanelControl;

#ifdef TIREL_SOAK_SANITIZED
// Every frame is several times slower: a tenth of the cycles, same seed.
constexpr int kCycles = 1'000;
#else
constexpr int kCycles = 10'000;
#endif
// One frame in this many is drawn into pixels; the others are checked only.
constexpr long kFullFrameEvery = 100;
constexpr std::uint32_t kSeed = 20261213;

// A drawing area that checks every call of a frame and passes the calls
// on to the real area only when told to: what the drawers may draw (finite
// points in the model's colours, widths of a pixel or two, a line drawn on
// from a point set earlier), and that a frame clears the area and ends
// with the retained image off. The first fault is kept, with the frame.
class CheckingSurface : public DrawingSurface {
public:
    // A frame begins: its calls go to `area` too when `full`.
    DrawingSurface &begin(DrawingSurface &area, bool full, long frame)
    {
        end();
        area_ = full ? &area : nullptr;
        frame_ = frame;
        open_ = true;
        hasPoint_ = false;
        cleared_ = false;
        retained_ = false;
        calls_ = 0;
        return *this;
    }
    // The frame has been drawn.
    void end()
    {
        if (!open_)
            return;
        open_ = false;
        expect(cleared_, "the frame never cleared the area");
        expect(!retained_, "the frame left the retained image on");
        expect(calls_ > 1, "the frame drew nothing");
    }

    void setScale(float x0, float y0, float x1, float y1) override
    {
        expect(x0 == 0.0f && y0 == 0.0f && x1 == y1 && x1 > 0.0f && std::isfinite(x1), "a scale that is no square");
        pass([&](DrawingSurface &a) { a.setScale(x0, y0, x1, y1); });
    }
    void setLineWidth(int pixels) override
    {
        expect(pixels == 1 || pixels == 2, "a line width other than 1 or 2");
        pass([&](DrawingSurface &a) { a.setLineWidth(pixels); });
    }
    void setLineStyle(LineStyle style) override
    {
        pass([&](DrawingSurface &a) { a.setLineStyle(style); });
    }
    void setPoint(float x, float y, Colour c) override
    {
        point(x, y, c);
        hasPoint_ = true;
        pass([&](DrawingSurface &a) { a.setPoint(x, y, c); });
    }
    void lineTo(float x, float y, Colour c) override
    {
        expect(hasPoint_, "a line drawn on from no point");
        point(x, y, c);
        pass([&](DrawingSurface &a) { a.lineTo(x, y, c); });
    }
    void line(float x1, float y1, float x2, float y2, Colour c) override
    {
        point(x1, y1, c);
        point(x2, y2, c);
        hasPoint_ = true;
        pass([&](DrawingSurface &a) { a.line(x1, y1, x2, y2, c); });
    }
    void circle(float x, float y, float r) override
    {
        point(x, y, Palette::kBlack);
        expect(std::isfinite(r) && r > 0.0f, "a circle of no finite radius");
        pass([&](DrawingSurface &a) { a.circle(x, y, r); });
    }
    void clear() override
    {
        cleared_ = true;
        hasPoint_ = true;
        pass([&](DrawingSurface &a) { a.clear(); });
    }
    void setRetained(bool on) override
    {
        retained_ = on;
        pass([&](DrawingSurface &a) { a.setRetained(on); });
    }

    const std::string &fault() const { return fault_; }

private:
    template <typename Call> void pass(Call call)
    {
        ++calls_;
        if (area_)
            call(*area_);
    }
    void point(float x, float y, Colour c)
    {
        expect(std::isfinite(x) && std::isfinite(y), "a point not finite");
        // The palette's, and the raw colour value 2 the y axis's letter is
        // drawn in.
        bool known = c == 0x020000;
        for (Colour model : Palette::kModelColours)
            known = known || c == model;
        if (!known && fault_.empty())
            fault_ = "frame " + std::to_string(frame_) + ": colour " + std::to_string(c) + ", not the model's";
    }
    void expect(bool holds, const char *what)
    {
        if (!holds && fault_.empty())
            fault_ = "frame " + std::to_string(frame_) + ": " + what;
    }

    DrawingSurface *area_ = nullptr;
    long frame_ = 0;
    bool open_ = false;
    bool hasPoint_ = false;
    bool cleared_ = false;
    bool retained_ = false;
    long calls_ = 0;
    std::string fault_;
};

// Tells the test when a cycle of the movie ends: the pause after the last
// segment of the last layer set.
class CycleObserver : public program::MovieObserver {
public:
    void frameDrawn() override {}
    void waitScheduled(std::chrono::milliseconds) override
    {
        if (program && program->movie().programme().endsCycle())
            cycleEnded = true;
    }
    void areaPainted() override {}

    const program::Program *program = nullptr;
    bool cycleEnded = false;
};

// What the user did, for the report.
struct Actions {
    long modes = 0, panelOpens = 0, panelCloses = 0, infoOpens = 0, infoCloses = 0, clicks = 0, boxes = 0,
         arrows = 0, typings = 0;
    long total() const { return modes + panelOpens + panelCloses + infoOpens + infoCloses + clicks + boxes + arrows + typings; }
};

class LongSoak : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startup::Main(s, ""));
        program::MovieParts parts;
        parts.clock = &time;
        parts.timers = &time;
        parts.observer = &observer;
        parts.drawThrough = [this](DrawingSurface &area) -> DrawingSurface & {
            checkBetweenFrames("before a frame");
            checkLabels();
            ++frames;
            return checker.begin(area, frames % kFullFrameEvery == 0, frames);
        };
        program = std::make_unique<program::Program>(s, std::move(parts));
        observer.program = program.get();
        program->showOutput(toolkit);
    }

    // Between frames the scene is the model's: the orbitals' size, the
    // curve's points and no mirror image.
    void checkBetweenFrames(const char *when)
    {
        if (!fault.empty())
            return;
        if (s.OrbitalSize != 100 || s.NumPoints != 21 || s.flgMirror != 0) {
            std::ostringstream out;
            out << when << ", frame " << frames << ": OrbitalSize " << s.OrbitalSize << ", NumPoints "
                << int(s.NumPoints) << ", flgMirror " << s.flgMirror;
            fault = out.str();
        }
    }

    // As a frame begins the labels show the scene's values, as they are
    // before the drawing reduces them.
    void checkLabels()
    {
        const program::ControlsPanel *panel = program->existingControls();
        if (!fault.empty() || !panel)
            return;
        const std::pair<PanelControl, float> labels[] = {
            {PanelControl::lblZinclin1, s.Zinclin}, {PanelControl::lblZrotat1, s.Zrotat}, {PanelControl::lblTwist1, s.Twist}};
        for (const auto &[label, value] : labels) {
            if (panel->text(label) != valueText(value))
                fault = "frame " + std::to_string(frames) + ": a label shows \"" + panel->text(label) + "\" for " +
                        valueText(value);
        }
    }

    fake::PanelView *shownPanel()
    {
        program::ControlsPanel *panel = program->existingControls();
        auto *view = panel ? static_cast<fake::PanelView *>(panel->view()) : nullptr;
        return view && view->visible ? view : nullptr;
    }
    fake::InfoView *shownInfo()
    {
        fake::InfoView *view = toolkit.info();
        return view && !view->disposed && view->visible ? view : nullptr;
    }

    // What a user types into the torsion box: a few characters, digits and
    // separators mostly, any byte now and then.
    std::string typed()
    {
        static constexpr char kKeys[] = "0123456789.,-+e ";
        std::string text(std::uniform_int_distribution<int>(0, 12)(random), ' ');
        for (char &c : text)
            c = chance(0.1) ? static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random))
                            : kKeys[std::uniform_int_distribution<std::size_t>(0, sizeof kKeys - 2)(random)];
        return text;
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // One thing a user does, chosen at random from what the windows shown
    // let a user do.
    void act()
    {
        fake::PanelView *panel = shownPanel();
        const int choice = std::uniform_int_distribution<int>(0, 99)(random);
        if (choice < 8) {
            // The mode menu: manual shows the panel (and stops the movie),
            // automatic starts a movie.
            ++actions.modes;
            if (s.ControlMode == kModeManual || chance(0.3)) {
                program->output()->mnuAutomatic_Click();
            } else {
                program->output()->mnuManual_Click();
                ++actions.panelOpens;
            }
        } else if (!panel) {
            return;
        } else if (choice < 12) {
            ++actions.panelCloses;
            panel->userClose();
        } else if (choice < 16) {
            if (fake::InfoView *info = shownInfo()) {
                ++actions.infoCloses;
                info->userClose();
            } else {
                ++actions.infoOpens;
                panel->click(PanelControl::cmdInfo);
            }
        } else if (choice < 60) {
            const auto &control = program::kPanelTable[std::uniform_int_distribution<std::size_t>(
                0, program::kPanelTable.size() - 1)(random)];
            if (control.kind == program::ControlKind::CheckBox) {
                ++actions.boxes;
                panel->toggle(control.id);
            } else {
                ++actions.clicks;
                panel->click(control.id);
            }
        } else if (choice < 70) {
            ++actions.arrows;
            const auto option = static_cast<PanelControl>(static_cast<int>(PanelControl::optPresets0) +
                                                          std::uniform_int_distribution<int>(0, 3)(random));
            panel->model.arrowKey(option, chance(0.5) ? program::Key::Down : program::Key::Up);
        } else {
            ++actions.typings;
            panel->type(PanelControl::txtTorsie, typed());
        }
    }

    // The first cycle's user: every control once, in manual mode, the Info
    // window opened, and back to automatic.
    void tour()
    {
        program->output()->mnuManual_Click();
        ++actions.modes;
        ++actions.panelOpens;
        fake::PanelView *panel = shownPanel();
        ASSERT_NE(panel, nullptr);
        for (const program::ControlPlace &control : program::kPanelTable) {
            if (control.kind == program::ControlKind::CheckBox) {
                panel->toggle(control.id);
                panel->toggle(control.id);
                actions.boxes += 2;
            } else {
                panel->click(control.id);
                ++actions.clicks;
            }
        }
        panel->type(PanelControl::txtTorsie, "1,65");
        ++actions.typings;
        ++actions.infoOpens; // cmdInfo, above
        if (fake::InfoView *info = shownInfo()) {
            info->userClose();
            ++actions.infoCloses;
        }
        program->output()->mnuAutomatic_Click();
        ++actions.modes;
    }

    // At a cycle's end the user closes what is open, so that every cycle
    // ends with the same windows.
    void tidy()
    {
        if (fake::InfoView *info = shownInfo()) {
            info->userClose();
            ++actions.infoCloses;
        }
        if (fake::PanelView *panel = shownPanel()) {
            panel->userClose();
            ++actions.panelCloses;
        }
        // The views the program has let go of.
        std::erase_if(toolkit.panels, [](const auto &v) { return v->disposed; });
        std::erase_if(toolkit.infos, [](const auto &v) { return v->disposed; });
    }

    SceneState s;
    FakeTime time;
    CycleObserver observer;
    CheckingSurface checker;
    fake::Toolkit toolkit;
    std::unique_ptr<program::Program> program;
    std::mt19937 random{kSeed};
    Actions actions;
    long frames = 0;
    std::string fault;
};

TEST_F(LongSoak, EveryCycleWithAUserAtThePanel)
{
    // The views are made up front, so that their vectors' room is there
    // before the first cycle's count.
    toolkit.panels.reserve(4);
    toolkit.infos.reserve(4);
    int cycles = 0;
    bool toured = false;
    std::int64_t firstHeap = -1;
    std::int64_t largestHeap = 0;
    long steps = 0;
    while (cycles < kCycles) {
        if (time.activeTimers() > 0) {
            ASSERT_TRUE(time.runNext());
            ++steps;
            checker.end();
            checkBetweenFrames("after a step");
            if (!toured && frames > 50) {
                tour();
                toured = true;
            } else if (toured && chance(1.0 / 150)) {
                act();
            }
        } else {
            // Manual mode has stopped the movie: the user at the panel, who
            // does not stay long.
            ASSERT_EQ(s.ControlMode, kModeManual) << "no timer left to run, after " << cycles << " cycles";
            if (chance(0.2)) {
                program->output()->mnuAutomatic_Click();
                ++actions.modes;
            } else {
                act();
            }
        }
        checker.end();
        ASSERT_EQ(checker.fault(), "");
        ASSERT_EQ(fault, "");
        if (observer.cycleEnded) {
            observer.cycleEnded = false;
            ++cycles;
            tidy();
            const std::int64_t heap = liveBytes.load();
            largestHeap = std::max(largestHeap, heap);
            if (firstHeap < 0)
                firstHeap = heap;
            ASSERT_EQ(heap, firstHeap) << "heap in use at the end of cycle " << cycles << " of " << kCycles;
        }
    }
    ASSERT_TRUE(toured);
    std::printf("%d cycles, %ld frames (%ld drawn into pixels), %ld timer runs; %ld user actions: %ld mode "
                "switches, %ld panel opens, %ld closes, %ld Info opens, %ld closes, %ld clicks, %ld boxes, %ld "
                "arrow keys, %ld typings; heap in use at each cycle's end %lld bytes, as after the first\n",
                cycles, frames, frames / kFullFrameEvery, steps, actions.total(), actions.modes, actions.panelOpens,
                actions.panelCloses, actions.infoOpens, actions.infoCloses, actions.clicks, actions.boxes,
                actions.arrows, actions.typings, static_cast<long long>(firstHeap));
    EXPECT_GE(frames, static_cast<long>(kCycles) * 270);
}

} // namespace
