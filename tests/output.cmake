add_executable(movie_tests
    test_movie.cpp
)
target_link_libraries(movie_tests PRIVATE tirel_core GTest::gtest_main)
gtest_discover_tests(movie_tests DISCOVERY_MODE PRE_TEST)

find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(output_tests
    test_output.cpp
)
target_link_libraries(output_tests PRIVATE tirel_ui Qt6::Test GTest::gtest)
gtest_discover_tests(output_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The real binary on a virtual X display.
if(XVFB_RUN)
    add_executable(e2e_tests e2e/test_e2e.cpp)
    target_link_libraries(e2e_tests PRIVATE Qt6::Gui Qt6::Test GTest::gtest tirel_flags)
    tirel_add_xvfb_test(e2e_tirel_on_xvfb e2e_tests 120)
endif()
