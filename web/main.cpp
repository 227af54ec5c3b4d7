// Start-up in a browser: the program's own windows on the page, or with
// "?saver" the movie as a screen-saver host shows it, on the whole page.
// The query is the page's command line: "saver", and for the saver "dark"
// or "light", as the desktop saver's options; anything else is named once
// on the console and ignored.
#include "program/Program.h"
#include "program/SaverSession.h"
#include "render/AreaLook.h"
#include "scene/SceneState.h"
#include "startup/Main.h"
#include "startup/SaverStart.h"
#include "web/Dom.h"
#include "web/EventLoop.h"
#include "web/SaverWindow.h"
#include "web/Toolkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

struct PageStart {
    bool saver = false;
    // The saver's options as a host's command line gives them.
    std::string saverOptions;
    std::vector<std::string> unknown;
};

// "?saver&dark": each parameter's name, its value (if any) ignored.
PageStart pageStart(std::string_view query)
{
    PageStart start;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    std::vector<std::string> schemes;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        std::string_view parameter = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::string name(parameter.substr(0, parameter.find('=')));
        if (name.empty())
            continue;
        if (name == "saver")
            start.saver = true;
        else if (name == "dark" || name == "light")
            schemes.push_back(name);
        else
            start.unknown.push_back(name);
    }
    // The scheme is the saver's: the windowed program has none.
    for (const std::string &scheme : schemes) {
        if (start.saver)
            start.saverOptions += (start.saverOptions.empty() ? "--" : " --") + scheme;
        else
            start.unknown.push_back(scheme);
    }
    return start;
}

std::string unknownLine(const std::vector<std::string> &unknown)
{
    std::string line = unknown.size() == 1 ? "tirel: unknown query parameter " : "tirel: unknown query parameters ";
    for (std::size_t i = 0; i < unknown.size(); ++i)
        line += (i > 0 ? ", \"" : "\"") + unknown[i] + '"';
    return line + " ignored (known: saver, and with it dark or light)";
}

// The windowed program and what it runs on, for as long as the page runs
// it.
struct OwnWindowsPage final : web::Deferred {
    SceneState scene;
    web::EventLoop loop;
    web::Toolkit toolkit;
    program::Program program;

    OwnWindowsPage()
        : program(scene, parts())
    {}

    program::ProgramParts parts()
    {
        program::ProgramParts p;
        p.timers = &loop;
        p.clock = &loop;
        p.quit = [this] {
            web_ended();
            freeLater();
        };
        return p;
    }
};

// The saver: the movie on the page's canvas, in the scheme asked for.
struct SaverPage final : web::Deferred {
    SceneState scene;
    web::EventLoop loop;
    web::SaverWindow window;
    program::SaverSession session;

    explicit SaverPage(startup::SaverScheme scheme)
        // Light: the area's colours as the windowed page shows them.
        : session(scene, window, scheme, kAreaForeground, kAreaBackground, parts())
    {}

    program::MovieParts parts()
    {
        program::MovieParts p;
        p.timers = &loop;
        p.clock = &loop;
        return p;
    }
};

} // namespace

int main(int argc, char **argv)
{
    const PageStart start = pageStart(argc > 1 && argv[1] ? argv[1] : "");
    if (!start.unknown.empty())
        web_warn(unknownLine(start.unknown).c_str());
    const startup::SaverOptions options = startup::saverOptions(start.saverOptions);
    // The pages live on after main returns: the browser's events run them.
    if (start.saver) {
        auto *page = new SaverPage(options.scheme);
        startup::Main(page->scene, "");
        page->session.start();
    } else {
        auto *page = new OwnWindowsPage;
        startup::Main(page->scene, "");
        page->program.showOutput(page->toolkit);
    }
    return 0;
}
