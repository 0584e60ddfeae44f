cmake_minimum_required(VERSION 3.25)
# Rule: a recorder's date-time never passes through the computer's zone — only
# src/data/DateTimeText converts it to Qt's date-time or reads the computer's clock, and
# no text of a date or time comes from a locale's format (which may carry a zone name).
# Run as
#   cmake -DSOURCE_DIR=<src> -P CheckWallClock.cmake
set(forbidden
    "QDateTime"                                   # a local date-time, built or parsed
    "QLocale::(Short|Long|Narrow)Format"          # a locale's date or time format
    "Qt::(TextDate|RFC2822Date|LocalTime)"        # forms that name or follow a zone
    "(QDate::currentDate|QTime::currentTime)\\(") # "now" is read in one place only
string(JOIN "|" pattern ${forbidden})

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.hpp ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
    if(source MATCHES "/data/DateTimeText\\.(h|cpp)$")
        continue()
    endif()
    file(STRINGS ${source} lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line MATCHES "^//")
            continue()
        endif()
        file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${source})
        string(APPEND faults "${shown}: ${line}\n")
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Dates that pass through the computer's zone or a locale's format "
                        "(use data/DateTimeText):\n${faults}")
endif()
message(STATUS "Recorder dates stay wall-clock time.")
