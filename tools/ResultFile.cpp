#include "tools/ResultFile.h"

#include "tools/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries before giving up on names of temporary files that are all taken.
constexpr int kTemporaryNameTries = 100;

} // namespace

ResultFile::ResultFile(std::string path)
    : path_(std::move(path))
{}

ResultFile::~ResultFile()
{
    discard();
}

void ResultFile::discard()
{
    if (fd_ >= 0 && kind_ != Kind::StandardOutput)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool ResultFile::fail(int error)
{
    return fail(std::strerror(error));
}

bool ResultFile::fail(std::string reason)
{
    reason_ = std::move(reason);
    discard();
    return false;
}

bool ResultFile::open()
{
    if (path_ == "-") {
        kind_ = Kind::StandardOutput;
        fd_ = STDOUT_FILENO;
        return true;
    }

    struct stat entry {};
    if (::lstat(path_.c_str(), &entry) != 0) {
        if (errno != ENOENT)
            return fail(errno);
        return createTemporaryBeside(path_, nullptr);
    }
    std::string target = path_;
    if (S_ISLNK(entry.st_mode)) {
        if (::stat(path_.c_str(), &entry) != 0) {
            // As cp: a link to nothing is not written through, so a file
            // is never made where only a link pointed.
            if (errno == ENOENT)
                return fail("not writing through a dangling symbolic link");
            return fail(errno);
        }
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path_.c_str(), nullptr), &std::free);
        if (!resolved)
            return fail(errno);
        target = resolved.get();
    }
    if (S_ISDIR(entry.st_mode))
        return fail(EISDIR);
    if (S_ISREG(entry.st_mode)) {
        // A file that could not be written in place is not replaced either
        // (the folder's permission would allow the rename): opened for
        // writing, which neither truncates nor changes it.
        const int probe = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (probe < 0)
            return fail(errno);
        ::close(probe);
        return createTemporaryBeside(target, &entry);
    }
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return fail(errno);
    kind_ = Kind::InPlace;
    return true;
}

bool ResultFile::createTemporaryBeside(const std::string &target, const struct stat *existing)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int i = 0; i < kTemporaryNameTries && fd_ < 0; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        std::string candidate = folder + "." + name + suffix;
        // Created with the mode a new file gets, less the umask.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            temporary_ = std::move(candidate);
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (fd_ < 0)
        return fail(EEXIST);
    if (existing) {
        // The file replaced keeps its mode and its owner, as one written in
        // place would. Only root may give a file away: anyone else who
        // replaces a file of another owner's that they may write owns the
        // new one.
        [[maybe_unused]] const int owned = ::fchown(fd_, existing->st_uid, existing->st_gid);
        [[maybe_unused]] const int mode = ::fchmod(fd_, existing->st_mode & 0777);
    }
    target_ = target;
    kind_ = Kind::Replaced;
    return true;
}

bool ResultFile::write(std::string_view bytes)
{
    if (fd_ < 0)
        return fail(EBADF);
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ResultFile::finish()
{
    switch (kind_) {
    case Kind::None:
        return fail(EBADF);
    case Kind::StandardOutput:
        fd_ = -1;
        return true;
    case Kind::InPlace: {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || fail(errno);
    }
    case Kind::Replaced:
        break;
    }
    if (::fsync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(errno);
    temporary_.clear();
    return true;
}

std::string ResultFile::failure() const
{
    const std::string what = path_ == "-" ? std::string("to standard output") : quoted(path_);
    return "cannot write " + what + (reason_.empty() ? "" : ": " + reason_);
}

void reportNotWritten(const char *tool, const ResultFile &file)
{
    std::fprintf(stderr, "%s: %s\n", tool, file.failure().c_str());
}

bool writeResult(const char *tool, const std::string &path, std::string_view bytes)
{
    ResultFile file(path);
    if (file.open() && file.write(bytes) && file.finish())
        return true;
    reportNotWritten(tool, file);
    return false;
}
