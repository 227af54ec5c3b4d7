// The view contracts on the Qt windows, headless.
#include "ContractDrivers.h"
#include "contract/InfoViewContract.h"
#include "contract/OutputViewContract.h"
#include "contract/PanelViewContract.h"

#include <gtest/gtest.h>

namespace contract {
// Each contract suite runs once with the named driver as its type parameter; the panel and Info
// drivers each serve two suites, view and window.
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PanelViewContract, qt_test::QtPanelDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PanelWindowContract, qt_test::QtPanelDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, InfoViewContract, qt_test::QtInfoDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, InfoWindowContract, qt_test::QtInfoDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, OutputViewContract, qt_test::QtOutputDriver);
} // namespace contract
