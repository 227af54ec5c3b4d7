# the installed and packaged program

# The Debian package, built with CPack from this tree, unpacked into a
# temporary folder and checked there; nothing is installed on the machine.
add_test(NAME package_deb
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package/test_deb.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND})
set_tests_properties(package_deb PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 300)
