add_executable(core_tests
    SceneFixture.h
    test_main.cpp
    test_geometry.cpp
    test_layers.cpp
    test_scene.cpp
    test_value_text.cpp
)
target_link_libraries(core_tests PRIVATE tirel_core GTest::gtest_main)
# The core has no Qt: nothing to moc.
set_target_properties(core_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
gtest_discover_tests(core_tests DISCOVERY_MODE PRE_TEST)
