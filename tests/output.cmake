add_executable(movie_tests
    test_movie.cpp
)
target_link_libraries(movie_tests PRIVATE tirel_core GTest::gtest_main)
gtest_discover_tests(movie_tests DISCOVERY_MODE PRE_TEST)
