# tests of frmControls and frmInfo
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(panels_tests
    test_controls.cpp
    test_info.cpp
)
target_link_libraries(panels_tests PRIVATE tirel_ui Qt6::Test GTest::gtest_main)
gtest_discover_tests(panels_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
