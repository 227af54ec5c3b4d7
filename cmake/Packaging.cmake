# Installing and packaging the program: the executable, and on Linux desktops
# a desktop entry, icons drawn by the frame tool, AppStream metainfo and a
# manual page; on Windows the version resource and the screen-saver name.
# A Debian package comes from `cpack -G DEB`.

include(GNUInstallDirs)

set(TIREL_PRODUCT_NAME "scrsave:prjTirel20mei98")
set(TIREL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS tirel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The Qt libraries come from the system's library path; the installed
# program needs no search path of its own.
set_target_properties(tirel PROPERTIES INSTALL_RPATH "")

if(WIN32)
    # Explorer and the screen-saver host read the version resource; the host
    # lists only executables named *.scr and starts them without a console.
    enable_language(RC)
    math(EXPR TIREL_RC_MINOR "${PROJECT_VERSION_MINOR} + 0")
    set(TIREL_RC_VERSION "${PROJECT_VERSION_MAJOR},${TIREL_RC_MINOR},0,0")
    configure_file(${TIREL_PACKAGING_DIR}/windows/tirel.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/tirel.rc @ONLY)
    target_sources(tirel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tirel.rc)
    set_target_properties(tirel PROPERTIES SUFFIX ".scr" WIN32_EXECUTABLE ON)
endif()

if(UNIX AND NOT APPLE)
    # The icon is the model itself, drawn from above an edge of the
    # tetrahedron so that it reads as a triangle around the curve. A device
    # pixel ratio of 2 doubles the line widths, which keeps the small sizes
    # legible.
    set(TIREL_ICON_SIZES 48 128 256)
    set(TIREL_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
    set(icon_files)
    foreach(px IN LISTS TIREL_ICON_SIZES)
        math(EXPR logical "${px} / 2")
        set(icon ${TIREL_ICON_DIR}/${px}x${px}/tirel.png)
        add_custom_command(
            OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TIREL_ICON_DIR}/${px}x${px}
            COMMAND tirel-frame --layers curve,tetrahedron
                    --inclination 110 --rotation 20 --twist -35 --scale 300
                    --size ${logical} --dpr 2 --png ${icon}
            DEPENDS tirel-frame
            COMMENT "Drawing the ${px}x${px} icon"
            VERBATIM)
        list(APPEND icon_files ${icon})
        install(FILES ${icon}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
    endforeach()

    # Debian keeps manual pages compressed.
    find_program(TIREL_GZIP gzip)
    set(man_page ${TIREL_PACKAGING_DIR}/tirel.6)
    if(TIREL_GZIP)
        set(man_installed ${CMAKE_CURRENT_BINARY_DIR}/man/tirel.6.gz)
        add_custom_command(
            OUTPUT ${man_installed}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
            COMMAND ${CMAKE_COMMAND} -E copy ${man_page} ${CMAKE_CURRENT_BINARY_DIR}/man/tirel.6
            COMMAND ${TIREL_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/tirel.6
            DEPENDS ${man_page}
            COMMENT "Compressing the manual page"
            VERBATIM)
    else()
        set(man_installed ${man_page})
    endif()

    add_custom_target(tirel-desktop-files ALL DEPENDS ${icon_files} ${man_installed})

    install(FILES ${TIREL_PACKAGING_DIR}/tirel.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${TIREL_PACKAGING_DIR}/tirel.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${man_installed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Debian package.
set(TIREL_PACKAGE_CONTACT "tirel developers <tirel-developers@example.org>"
    CACHE STRING "Maintainer named in the packages")
set(CPACK_PACKAGE_NAME tirel)
set(CPACK_PACKAGE_VENDOR "tirel")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TIREL_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carbon atom in the sp3 state, in 3D, as a screen saver")
set(CPACK_PACKAGE_DESCRIPTION
"An observer flies around a carbon atom in the sp3-hybridised state: a
tetrahedron, four balloon-shaped orbitals pointing at its vertices, and a
four-armed space curve of electron paths spiralling on the orbital surfaces.
The program starts in an automatic movie of camera sweeps; in manual mode a
Controls panel steps the view, the twist and the torsion of the spirals,
applies four view presets and switches six drawing layers.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) turns the libraries the program links into
# package dependencies with their versions. Without it, name the Qt 6
# libraries and the C++ runtime by hand.
find_program(TIREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TIREL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libstdc++6, libgcc-s1, libc6")
endif()
include(CPack)
