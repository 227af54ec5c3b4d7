// What waking up costs on this machine, as a yardstick for the running
// program's CPU figure: a process that does nothing but wake 25 times a
// second (the movie's frame rate) for the given number of seconds, then
// prints the processor time it was charged, in all and per wake-up.
//
// Usage: tirel-wake-floor [seconds]   (default 40)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

long long cpuMicroseconds()
{
    return static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 40.0;
    if (!(seconds > 0.0 && seconds <= 3600.0)) {
        std::fprintf(stderr, "tirel-wake-floor: seconds must be more than 0 and at most 3600\n");
        return 2;
    }
    constexpr auto kPeriod = std::chrono::milliseconds(40);
    const auto wakes = std::max<std::size_t>(1, static_cast<std::size_t>(seconds * 25.0));
    std::vector<long long> perWake;
    perWake.reserve(wakes);

    const auto start = std::chrono::steady_clock::now();
    const long long startCpu = cpuMicroseconds();
    long long last = startCpu;
    for (std::size_t i = 1; i <= wakes; ++i) {
        std::this_thread::sleep_until(start + i * kPeriod);
        const long long now = cpuMicroseconds();
        perWake.push_back(now - last);
        last = now;
    }
    const double span = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();

    std::sort(perWake.begin(), perWake.end());
    const double total = static_cast<double>(last - startCpu);
    std::printf("%.2f %% of one core; per wake-up median %lld us, mean %.0f us, largest %lld us\n",
                100.0 * total / span, perWake[perWake.size() / 2], total / static_cast<double>(wakes), perWake.back());
    return 0;
}
