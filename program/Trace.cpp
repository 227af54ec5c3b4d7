#include "program/Trace.h"

#include "program/MovieObserver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace program {

namespace {

class Trace : public MovieObserver {
public:
    void frameDrawn() override { write("frame"); }
    void waitScheduled(std::chrono::milliseconds wait) override { write("wait", wait.count()); }
    void areaPainted() override { write("paint"); }

private:
    static void write(const char *event, long long value = -1)
    {
        const auto now =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
        // Processor time of the whole process (all threads) where the C
        // library measures it so, as on Linux.
        const long long cpuUs = static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
        if (value < 0)
            std::fprintf(stderr, "tirel-trace %lld %lld %s\n", static_cast<long long>(now.count()), cpuUs, event);
        else
            std::fprintf(stderr, "tirel-trace %lld %lld %s %lld\n", static_cast<long long>(now.count()), cpuUs, event,
                         value);
    }
};

} // namespace

std::unique_ptr<MovieObserver> traceFromEnvironment()
{
    if (!std::getenv("TIREL_TRACE"))
        return nullptr;
    return std::make_unique<Trace>();
}

} // namespace program
