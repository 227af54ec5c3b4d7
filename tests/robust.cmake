# the soak, hostile input and the real program under synthetic input
find_package(Qt6 REQUIRED COMPONENTS Test)

# A long random session with the whole program, headless, and frames drawn
# with values at their edges.
add_executable(soak_tests
    test_soak.cpp
)
target_link_libraries(soak_tests PRIVATE tirel_ui Qt6::Test GTest::gtest)
if(TIREL_SANITIZE)
    # Every frame is several times slower: shorter sessions, same seeds.
    target_compile_definitions(soak_tests PRIVATE TIREL_SOAK_SANITIZED=1)
endif()
gtest_discover_tests(soak_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 300)

# The real binary on a virtual X display: hostile command lines, and the
# program driven by synthetic keyboard and mouse input.
find_program(XDOTOOL xdotool)
find_package(PkgConfig)
if(PkgConfig_FOUND)
    pkg_check_modules(XCB IMPORTED_TARGET xcb)
endif()
if(XVFB_RUN AND XCB_FOUND)
    add_executable(e2e_hostile_tests e2e/test_hostile.cpp)
    target_link_libraries(e2e_hostile_tests PRIVATE PkgConfig::XCB GTest::gtest_main tirel_flags)
    tirel_add_xvfb_test(e2e_hostile_command_lines_on_xvfb e2e_hostile_tests 600)

    if(XDOTOOL)
        add_executable(e2e_xinput_tests e2e/test_xinput.cpp)
        target_link_libraries(e2e_xinput_tests PRIVATE PkgConfig::XCB GTest::gtest_main tirel_flags)
        tirel_add_xvfb_test(e2e_synthetic_input_on_xvfb e2e_xinput_tests 600)
    endif()
endif()
