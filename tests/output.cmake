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
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_executable(e2e_tests e2e/test_e2e.cpp)
    target_link_libraries(e2e_tests PRIVATE Qt6::Gui Qt6::Test GTest::gtest tirel_flags)
    target_compile_definitions(e2e_tests PRIVATE TIREL_BINARY="$<TARGET_FILE:tirel>")
    add_dependencies(e2e_tests tirel)
    add_test(NAME e2e_tirel_on_xvfb
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -nolisten tcp"
                $<TARGET_FILE:e2e_tests>)
    set_tests_properties(e2e_tirel_on_xvfb PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
endif()
