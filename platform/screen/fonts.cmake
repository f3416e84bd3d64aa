# Font tables are generated at build time from Debian's font packages and
# compiled into the program, so the installed binary needs no font files.

set(RAVELO_HERSHEY_DIR /usr/share/hershey-fonts)
set(RAVELO_CONSOLE_FONT /usr/share/consolefonts/cp865-8x8.psf.gz)
# Face name in the tables = Hershey file, ":large" for faces drawn large
# (their accents are made bigger). The small font is the simplex sans-serif;
# the title face is its medium weight; triplex and gothic get the Hershey
# faces of those names.
set(RAVELO_STROKED_FACES
    small=futural.jhf
    sans=futuram.jhf:large
    triplex=rowmant.jhf:large
    gothic=gothiceng.jhf:large)

set(_ravelo_face_args "")
set(_ravelo_face_files "")
foreach(face IN LISTS RAVELO_STROKED_FACES)
    string(REGEX MATCH "^([a-z]+)=([^:]+)(:large)?$" matched "${face}")
    set(name "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    set(style "${CMAKE_MATCH_3}")
    set(path "${RAVELO_HERSHEY_DIR}/${file}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "Font file ${path} is missing: install the Debian package hershey-fonts-data")
    endif()
    list(APPEND _ravelo_face_args "${name}=${path}${style}")
    list(APPEND _ravelo_face_files "${path}")
endforeach()
if(NOT EXISTS "${RAVELO_CONSOLE_FONT}")
    message(FATAL_ERROR "Font file ${RAVELO_CONSOLE_FONT} is missing: install the Debian package console-data")
endif()

find_package(ZLIB)
if(NOT ZLIB_FOUND)
    message(FATAL_ERROR "zlib is missing: install the Debian package zlib1g-dev")
endif()

add_executable(ravelo_fontgen ${CMAKE_CURRENT_LIST_DIR}/../../tools/fontgen/fontgen.cpp)
target_include_directories(ravelo_fontgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(ravelo_fontgen PRIVATE ZLIB::ZLIB)

set(_ravelo_font_tables ${CMAKE_BINARY_DIR}/generated/font_tables.cpp)
add_custom_command(
    OUTPUT ${_ravelo_font_tables}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ravelo_fontgen ${_ravelo_font_tables} ${RAVELO_CONSOLE_FONT} ${_ravelo_face_args}
    DEPENDS ravelo_fontgen ${RAVELO_CONSOLE_FONT} ${_ravelo_face_files}
    COMMENT "Generating the font tables"
    VERBATIM)

set(RAVELO_FONT_SOURCES ${_ravelo_font_tables})
