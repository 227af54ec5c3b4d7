/*
 * Writes a timestamped line for each movie event to a platform-chosen output when TIREL_TRACE is
 * set. The functions in TraceOutput supply both the CPU time and the line's destination.
 */
#include "program/Trace.h"

#include "program/MovieObserver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace program {

namespace {

class Trace : public MovieObserver {
public:
    explicit Trace(TraceOutput output)
        : output_(std::move(output))
    {}

    void frameDrawn() override { write("frame"); }
    void waitScheduled(std::chrono::milliseconds wait) override { write("wait", wait.count()); }
    void areaPainted() override { write("paint"); }

private:
    void write(const char *event, long long value = -1) const
    {
        const auto now =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
        std::string line = "tirel-trace " + std::to_string(now.count()) + " " +
                           std::to_string(output_.cpuMicroseconds()) + " " + event;
        // Frame and paint pass the default -1 and get no value; a wait of 0 ms is still written.
        if (value >= 0)
            line += " " + std::to_string(value);
        output_.writeLine(line);
    }

    TraceOutput output_;
};

} // namespace

TraceOutput standardTraceOutput()
{
    return TraceOutput{
        [] { return static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC; },
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); },
    };
}

std::unique_ptr<MovieObserver> traceFromEnvironment(TraceOutput output)
{
    // Any value, empty included, turns tracing on; only absence turns it off.
    if (!std::getenv("TIREL_TRACE"))
        return nullptr;
    return std::make_unique<Trace>(std::move(output));
}

} // namespace program
