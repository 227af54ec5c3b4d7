// Writes the page's protocol (web/Protocol.h) as a part of the page's
// script: a library piece for the link of every program that runs on
// page.js. Run at build time: tirel-page-protocol <protocol.js>.
#include "program/ControlsPanel.h"
#include "web/Protocol.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

template <typename Rows> std::string names(const Rows &rows)
{
    std::string list;
    for (const auto &row : rows)
        list += (list.empty() ? "'" : ", '") + std::string(row.name) + "'";
    return "[" + list + "]";
}

// Builds an object literal mapping each name to its number; for example, kMenuItems gives {manual:
// 0, automatic: 1}. The names are written unquoted, so each must be a valid identifier.
template <typename Rows> std::string numbers(const Rows &rows)
{
    std::string object;
    for (const auto &row : rows)
        object +=
            (object.empty() ? "" : ", ") + std::string(row.name) + ": " + std::to_string(static_cast<int>(row.value));
    return "{" + object + "}";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tirel-page-protocol <protocol.js>\n");
        // The program exits with 2 for wrong usage and with 1 for a failed check or a failed
        // write.
        return 2;
    }
    // Every control of the panel is made by the maker of its kind.
    for (const program::ControlPlace &p : program::kPanelTable) {
        // A kind numbered past the makers' table would leave the script without a maker for that
        // control, so the build stops here.
        if (static_cast<std::size_t>(p.kind) >= web::kControlKinds.size()) {
            std::fprintf(stderr, "tirel-page-protocol: %.*s: its kind (%d) has no row in web/Protocol.h\n",
                         static_cast<int>(p.name.size()), p.name.data(), static_cast<int>(p.kind));
            return 1;
        }
    }
    std::string makers;
    std::string deps;
    for (const auto &kind : web::kControlKinds) {
        // For the label and option kinds, the makers are tirelControl_label and
        // tirelControl_option; deps lists the same names as strings, each with a leading $.
        const std::string maker = "tirelControl_" + std::string(kind.name);
        makers += (makers.empty() ? "" : ", ") + maker;
        deps += (deps.empty() ? "'$" : ", '$") + maker + "'";
    }
    std::string text = "// Written at build time by tirel-page-protocol from web/Protocol.h: the numbers\n"
                       "// the page's script and the web views exchange.\n"
                       "mergeInto(LibraryManager.library, {\n"
                       "  $tirelProtocol: {\n";
    text += "    window: " + names(web::kWindowKinds) + ",\n";
    text += "    report: " + numbers(web::kReports) + ",\n";
    text += "    menuItem: " + numbers(web::kMenuItems) + ",\n";
    text += "    modifier: " + numbers(web::kModifiers) + ",\n";
    text += "    key: " + numbers(web::kKeys) + ",\n";
    text += "  },\n"
            "  // Each control kind's maker, by the kind's number.\n";
    // The makers array is indexed by the kind's number, so its order must follow kControlKinds.
    text += "  $tirelControlMakers: '=[" + makers + "]',\n";
    text += "  $tirelControlMakers__deps: [" + deps + "],\n";
    text += "});\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << text;
    out.close();
    // The stream is checked after close so that a failure while flushing the text also counts as a
    // failed write.
    if (!out) {
        std::fprintf(stderr, "tirel-page-protocol: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
