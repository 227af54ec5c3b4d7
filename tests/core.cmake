add_executable(core_tests
    test_geometry.cpp
)
target_link_libraries(core_tests PRIVATE tirel_core GTest::gtest_main)
gtest_discover_tests(core_tests DISCOVERY_MODE PRE_TEST)
