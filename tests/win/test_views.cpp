// The Win32 Controls panel and Info window, in-process.
#include <gtest/gtest.h>
