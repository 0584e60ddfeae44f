cmake_minimum_required(VERSION 3.25)
# Fails when an include of our own code runs against the layers: each folder under src/
# may include only the folders listed for it. Every include form counts: "folder/x.h",
# <folder/x.h>, a path that climbs ("../folder/x.h"), in every kind of source file.
# Run as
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

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")

# The folder under src/ that an include names, or "" for a header of a library. A path
# is tried against the including file's own folder first (as the compiler does for
# "x.h"), then against src/.
function(included_folder source include result)
    get_filename_component(here "${source}" DIRECTORY)
    set(folder "")
    foreach(base IN ITEMS "${here}" "${SOURCE_DIR}")
        get_filename_component(resolved "${base}/${include}" ABSOLUTE)
        if(EXISTS "${resolved}" OR base STREQUAL "${SOURCE_DIR}")
            file(RELATIVE_PATH inside "${SOURCE_DIR}" "${resolved}")
            if(NOT inside MATCHES "^\\.\\./" AND inside MATCHES "^([^/]+)/")
                set(folder "${CMAKE_MATCH_1}")
                if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
                    set(folder "")
                endif()
            endif()
            if(EXISTS "${resolved}")
                break()
            endif()
        endif()
    endforeach()
    set(${result} "${folder}" PARENT_SCOPE)
endfunction()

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
    file(GLOB_RECURSE sources
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hh ${SOURCE_DIR}/${folder}/*.hpp
        ${SOURCE_DIR}/${folder}/*.hxx ${SOURCE_DIR}/${folder}/*.inl
        ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.cc ${SOURCE_DIR}/${folder}/*.cxx)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "${include_pattern}")
        foreach(line IN LISTS includes)
            string(REGEX MATCH "${include_pattern}" ignored "${line}")
            included_folder("${source}" "${CMAKE_MATCH_1}" target)
            if(target STREQUAL "" OR target IN_LIST allowed_${folder})
                continue()
            endif()
            file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${source})
            string(APPEND faults "${shown}: ${line} (${folder} must not include ${target})\n")
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that run against the layers:\n${faults}")
endif()
message(STATUS "Includes run one way.")
