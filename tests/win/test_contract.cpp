// The view contracts on the Win32 windows, in-process, and the host window
// contract on the preview's child window in a pane of the test's own. Needs a display
// (under Wine: a virtual X display).
#include "ContractDrivers.h"
#include "contract/HostWindowContract.h"
#include "contract/InfoViewContract.h"
#include "contract/OutputViewContract.h"
#include "contract/PanelViewContract.h"

#include <gtest/gtest.h>

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, PanelViewContract, win_test::WinPanelDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, PanelWindowContract, win_test::WinPanelDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, InfoViewContract, win_test::WinInfoDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, InfoWindowContract, win_test::WinInfoDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, OutputViewContract, win_test::WinOutputDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, OutputWindowContract, win_test::WinOutputDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, HostWindowContract, win_test::WinHostDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, DesktopHostWindowContract, win_test::WinHostDriver);
} // namespace contract
