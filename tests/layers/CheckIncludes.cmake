cmake_minimum_required(VERSION 3.25)
# Fails when an include of our own code runs against the layers: each folder under src/
# may include only the folders listed for it. Run as
#   cmake -DSOURCE_DIR=<src> -P CheckIncludes.cmake
# The core (no widgets) comes first, the GUI on top, the programs last.
set(allowed_data data)
set(allowed_database data database ui)
set(allowed_evaluation data database evaluation ui)
set(allowed_link data link ui)
set(allowed_setup data database link setup ui)
set(allowed_document data database evaluation link document)
set(allowed_ui data ui)
set(allowed_graphics data evaluation document graphics ui)
set(allowed_reports data evaluation document reports ui)
# What a program hands the shell and what the shell offers a program's own commands.
set(allowed_edition data database link ui edition)
# The second program: its records, files, windows and commands, written against the
# edition interfaces. It never includes the shell, and nothing shared includes it.
set(allowed_edition_zk3 data database evaluation link setup document graphics reports ui
    edition edition_zk3)
set(allowed_shell data database evaluation link setup document graphics reports ui edition
    shell)
set(allowed_programs data database evaluation link setup document graphics reports ui
    edition edition_zk3 shell programs)

file(GLOB folders RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(faults "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
        continue()
    endif()
    if(NOT DEFINED allowed_${folder})
        string(APPEND faults "src/${folder}/ has no place in the layers\n")
        continue()
    endif()
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_0-9]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_0-9]+)/.*" "\\1" target
                                 "${line}")
            if(NOT IS_DIRECTORY ${SOURCE_DIR}/${target})
                continue() # a library header such as "qcustomplot.h" lives elsewhere
            endif()
            if(NOT target IN_LIST allowed_${folder})
                file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${source})
                string(APPEND faults "${shown}: ${line} (${folder} must not include ${target})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that run against the layers:\n${faults}")
endif()
message(STATUS "Includes run one way.")
