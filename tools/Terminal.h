#pragma once

// Whether standard error is a terminal, where a tool may show its progress.
// The one place the tools ask the system about their streams.
bool stderrIsTerminal();
