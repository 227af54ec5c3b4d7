#include "linux/qt/FontConfigLoading.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qt {

FontConfigLoading::FontConfigLoading()
{
    // The library keeps what it read as its current configuration, which
    // the toolkit then finds ready. Should no thread be had, the toolkit
    // reads it itself, as it would anyway.
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
    }
}

FontConfigLoading::~FontConfigLoading()
{
    wait();
}

void FontConfigLoading::wait()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace qt
