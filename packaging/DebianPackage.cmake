# The Debian package (cpack -G DEB, run by scripts/package): both programs, the tools,
# their companions, menu entries, icons, file types and man pages, installed under /usr.
# The libraries it needs are found by dpkg-shlibdeps from the programs themselves; the Qt
# plug-ins they load at run time (which no linker sees) by asking dpkg which package
# holds each plug-in file of this build.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TALVERO")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluation of conductor vibration measurements")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TALVERO reads the vibration recorder QM560 over a serial port, stores its
measurements, converts amplitudes to the bending stress of the outer strand
layer, accumulates fatigue damage and estimates the conductor's lifetime.
TALVERO-ZK3 does the same for the subspan recorder QM560-ZK3 of bundle
conductors.

The package also holds talvero-file (the programs' files on the command line),
talvero-recorder (downloads from the command line) and talvero-recorder-sim (a
simulated recorder to try the programs without one).")
set(TALVERO_PACKAGE_MAINTAINER "TALVERO maintainers <talvero@localhost>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALVERO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

# The Debian package that holds a file of this machine, appended to the list out.
function(talvero_package_of file out)
    execute_process(COMMAND dpkg-query --search ${file}
        OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
        message(WARNING "No Debian package holds ${file}: the package will not ask for it")
        return()
    endif()
    string(REGEX REPLACE "^([^:, ]+).*" "\\1" owner "${owner}")
    set(${out} ${${out}} ${owner} PARENT_SCOPE)
endfunction()

# The packages of the Qt plug-ins the programs load, by their file in this build's Qt.
set(TALVERO_QT_PLUGINS "")
if(TARGET Qt6::qtpaths)
    get_target_property(qtpaths Qt6::qtpaths LOCATION)
    execute_process(COMMAND ${qtpaths} --query QT_INSTALL_PLUGINS
        OUTPUT_VARIABLE TALVERO_QT_PLUGINS OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT TALVERO_QT_PLUGINS)
    message(WARNING "Qt's plug-in folder is unknown: the package will not ask for the plug-ins")
endif()
function(talvero_plugin_packages out)
    set(packages)
    if(TALVERO_QT_PLUGINS)
        foreach(plugin ${ARGN})
            talvero_package_of(${TALVERO_QT_PLUGINS}/${plugin} packages)
        endforeach()
    endif()
    set(${out} ${packages} PARENT_SCOPE)
endfunction()

# Needed: the tables (SQLite). The window's plug-in comes with libqt6gui6, which
# dpkg-shlibdeps finds anyway.
talvero_plugin_packages(depends sqldrivers/libqsqlite.so)
# Recommended: the shared archive on a PostgreSQL server, and the faces that stand in for
# "Arial" and "Courier New", the fonts the reports are laid out for.
talvero_plugin_packages(recommends sqldrivers/libqsqlpsql.so)
find_program(TALVERO_FC_MATCH fc-match)
if(TALVERO_FC_MATCH)
    foreach(face Arial "Courier New")
        execute_process(COMMAND ${TALVERO_FC_MATCH} -f "%{file}" "${face}"
            OUTPUT_VARIABLE font_file ERROR_QUIET)
        if(font_file)
            talvero_package_of(${font_file} recommends)
        endif()
    endforeach()
endif()
foreach(kind depends recommends)
    list(REMOVE_DUPLICATES ${kind})
    list(JOIN ${kind} ", " ${kind})
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")

include(CPack)
