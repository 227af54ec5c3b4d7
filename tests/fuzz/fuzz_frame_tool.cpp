// tirel-frame's command line, any arguments: the same arguments always
// give the same usage error or the same options; a usage error is one
// line; options taken are within their ranges, the files named are the
// texts given byte for byte, and there is something to do.

#include "ToolArguments.h"
#include "tools/FrameOptions.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::string describe(const frame_tool::Options &o)
{
    const auto angle = [](const std::optional<float> &a) { return a ? std::to_string(*a) : "-"; };
    std::string layers;
    for (const LayerInfo &info : kLayers)
        layers += o.layers.has(info.layer) ? '1' : '0';
    return layers + " " + angle(o.inclination) + " " + angle(o.rotation) + " " +
           angle(o.twist) + " " + angle(o.torsion) + " " + std::to_string(o.scale) + " " + std::to_string(o.dark) +
           std::to_string(o.ops) + std::to_string(o.help) + " png:" + o.png.value_or("-") +
           " svg:" + o.svg.value_or("-") + " " + std::to_string(o.size) + " " + std::to_string(o.dpr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzz::toolArguments("tirel-frame", data, size);
    if (arguments.size() > 40)
        return -1;
    const std::string detail = fuzz::joined(arguments);
    frame_tool::Options o;
    const fuzz::Outcome outcome =
        fuzz::parseTool(frame_tool::frameOptions, frame_tool::parseOptions, arguments, describe, &o);
    FUZZ_CHECK(outcome == fuzz::parseTool(frame_tool::frameOptions, frame_tool::parseOptions, arguments, describe),
               detail);
    if (outcome.error) {
        fuzz::checkUsageError(outcome.text, detail);
        return 0;
    }
    for (const std::optional<float> &angle : {o.inclination, o.rotation, o.twist, o.torsion})
        FUZZ_CHECK(!angle || std::isfinite(*angle), detail);
    FUZZ_CHECK(std::isfinite(o.scale) && o.scale > 0.0f, detail);
    FUZZ_CHECK(o.size >= 1 && o.size <= 8192 && o.dpr > 0.0 && o.dpr <= 8.0, detail);
    FUZZ_CHECK(o.help || o.ops || o.png || o.svg, detail);
    FUZZ_CHECK(!o.png || (!o.png->empty() && fuzz::isGiven(arguments, *o.png)), detail + " -> " + outcome.text);
    FUZZ_CHECK(!o.svg || (!o.svg->empty() && fuzz::isGiven(arguments, *o.svg)), detail + " -> " + outcome.text);
    FUZZ_CHECK(int(o.ops) + int(o.png == "-") + int(o.svg == "-") <= 1, detail);
    return 0;
}
