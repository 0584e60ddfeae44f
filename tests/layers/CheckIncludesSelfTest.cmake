cmake_minimum_required(VERSION 3.25)
# The include check itself: on a scratch tree it must pass the includes that run one
# way and fail on each form of an include that runs back up into the shell.
# Run as
#   cmake -DCHECK=<CheckIncludes.cmake> -DWORK_DIR=<scratch folder> -P CheckIncludesSelfTest.cmake
set(root "${WORK_DIR}/layers-self-test")

function(scratch_tree)
    file(REMOVE_RECURSE "${root}")
    file(WRITE "${root}/src/shell/MainWindow.h" "#pragma once\n")
    file(WRITE "${root}/src/data/Records.h" "#pragma once\n")
    file(WRITE "${root}/src/setup/Own.h" "#pragma once\n")
    file(WRITE "${root}/src/setup/Fine.cpp"
         "#include \"setup/Own.h\"\n#include \"Own.h\"\n#include <data/Records.h>\n"
         "#include \"../data/Records.h\"\n#include <QString>\n#include \"qcustomplot.h\"\n")
endfunction()

function(expect_check name should_fail)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root}/src -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(should_fail AND result EQUAL 0)
        message(SEND_ERROR "${name}: the check passed an include into the shell")
    elseif(NOT should_fail AND NOT result EQUAL 0)
        message(SEND_ERROR "${name}: the check refused includes that run one way:\n${out}")
    endif()
endfunction()

scratch_tree()
expect_check("includes that run one way" FALSE)

foreach(form IN ITEMS
        "setup/Bad.cpp|#include \"shell/MainWindow.h\""
        "setup/Bad.cpp|#include \"../shell/MainWindow.h\""
        "setup/Bad.cpp|#include <shell/MainWindow.h>"
        "setup/Bad.cpp|  #  include   <shell/MainWindow.h>"
        "setup/Bad.hpp|#include \"shell/MainWindow.h\""
        "setup/Bad.hpp|#include \"../shell/MainWindow.h\""
        "setup/deeper/Bad.h|#include \"../../shell/MainWindow.h\""
        "data/Bad.cc|#include <shell/MainWindow.h>")
    string(REPLACE "|" ";" parts "${form}")
    list(GET parts 0 file)
    list(GET parts 1 line)
    scratch_tree()
    file(WRITE "${root}/src/${file}" "${line}\n")
    expect_check("${file}: ${line}" TRUE)
endforeach()
file(REMOVE_RECURSE "${root}")
