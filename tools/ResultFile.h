#pragma once

// Where a tool writes its result, a picture or a movie. An ordinary file,
// or one not there yet, is written whole or not at all: into a temporary
// file beside it, renamed over it when complete, so a reader never sees
// half a picture and a failed run leaves the old one. A symbolic link is
// followed and its target replaced, as cp replaces it. Anything else that
// exists (a device, a FIFO, a socket) is not a file to replace: it is
// opened and written in place. "-" is standard output.
//
// Every failure keeps the system's reason, in its words as cp gives them
// ("No such file or directory", "No space left on device"). POSIX only,
// like the tools.

#include <string>
#include <string_view>

struct stat;

class ResultFile {
public:
    // `path` as the user gave it.
    explicit ResultFile(std::string path);
    // A temporary file not yet renamed is removed.
    ~ResultFile();

    ResultFile(const ResultFile &) = delete;
    ResultFile &operator=(const ResultFile &) = delete;

    // Makes ready to write: checks that an ordinary file may be written and
    // creates the temporary file beside it, or opens the device. A FIFO's
    // open waits for its reader.
    bool open();
    // All of `bytes`, after what was written before.
    bool write(std::string_view bytes);
    // Completes the result: the temporary file is flushed to the disk,
    // where a full disk shows at the latest, and renamed over the file.
    bool finish();

    // After a failure: "cannot write 'PATH': REASON", or "cannot write to
    // standard output: REASON".
    std::string failure() const;

private:
    enum class Kind { None, Replaced, InPlace, StandardOutput };

    bool fail(int error);
    bool fail(std::string reason);
    bool createTemporaryBeside(const std::string &target, const struct stat *existing);
    void discard();

    std::string path_;
    std::string target_;    // the file the temporary one is renamed to
    std::string temporary_; // while it exists
    Kind kind_ = Kind::None;
    int fd_ = -1;
    std::string reason_;
};

// Opens, writes and finishes `path` with `bytes`; on failure prints the one
// line "<tool>: cannot write ..." on standard error and gives false.
bool writeResult(const char *tool, const std::string &path, std::string_view bytes);

// The one line "<tool>: cannot write ..." of a failed result.
void reportNotWritten(const char *tool, const ResultFile &file);
