#pragma once

// Why a tool could not write its file, in the system's words, as cp says
// it: "No such file or directory", "Is a directory", "Permission denied".

#include <string>

// Asked after a write of `path` failed: tries again what writing the file
// takes (it must not be a folder; a file already there must open for
// writing; a new file must be creatable beside it) and gives the system's
// reason for the step that fails. When every step succeeds (a full disk,
// say), `otherwise`, the writer's own reason. Leaves no file behind.
std::string whyNotWritten(const std::string &path, const std::string &otherwise);

// The one line "<tool>: cannot write 'PATH': REASON" on standard error;
// without the reason when none is known.
void reportNotWritten(const char *tool, const std::string &path, const std::string &otherwise);
