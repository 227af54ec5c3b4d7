# tests of ImageSurface and the frame tool
add_executable(surface_tests
    test_image_surface.cpp
)
target_link_libraries(surface_tests PRIVATE tirel_ui GTest::gtest_main)
gtest_discover_tests(surface_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Runs the built tirel-frame and compares its drawing calls with the logs
# checked in under golden/.
add_executable(frame_tool_tests
    test_frame_tool.cpp
)
target_link_libraries(frame_tool_tests PRIVATE Qt6::Gui GTest::gtest_main)
target_compile_definitions(frame_tool_tests PRIVATE
    TIREL_FRAME_TOOL="$<TARGET_FILE:tirel-frame>"
    TIREL_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
add_dependencies(frame_tool_tests tirel-frame)
gtest_discover_tests(frame_tool_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
