#include "tools/WriteError.h"

#include "tools/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

std::string whyNotWritten(const std::string &path, const std::string &otherwise)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    // Asked first: not every system says "Is a directory" when a folder
    // is opened for writing.
    if (fs::is_directory(status))
        return std::strerror(EISDIR);

    // A file already there: opened for appending, which neither creates
    // nor changes it.
    if (fs::exists(status)) {
        errno = 0;
        std::FILE *file = std::fopen(path.c_str(), "ab");
        if (!file)
            return errno != 0 ? std::strerror(errno) : otherwise;
        std::fclose(file);
    }

    // The file is written into a new file beside it and renamed: create
    // one of that kind, only if no such file is there, and remove it.
    const std::string probe = path + ".probe";
    errno = 0;
    std::FILE *file = std::fopen(probe.c_str(), "wbx");
    if (!file)
        return errno != 0 && errno != EEXIST ? std::strerror(errno) : otherwise;
    std::fclose(file);
    std::remove(probe.c_str());
    return otherwise;
}

void reportNotWritten(const char *tool, const std::string &path, const std::string &otherwise)
{
    const std::string reason = whyNotWritten(path, otherwise);
    std::fprintf(stderr, "%s: cannot write %s%s%s\n", tool, ::quoted(path).c_str(), reason.empty() ? "" : ": ",
                 reason.c_str());
}
