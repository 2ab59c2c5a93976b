# The layers of the program, checked on its includes (cmake -P; tests/layers/CMakeLists.txt
# passes the folders). Each `#include "a/B.h"` of a file under src/ must follow the links of the
# libraries (GRAPH, written by the build), and more strictly:
#   - the core includes no Qt Widgets header, and its library does not link Qt Widgets;
#   - the shell (src/app) includes only the core, the design system and itself: it knows the
#     areas through the registries it offers them;
#   - no area includes another area's screens: the views/ folder of an area, the shell's views/,
#     or the days section (screens all of it);
#   - nothing includes a library that does not sit below its own (upwards or across).
# src/main assembles the program and may include every area.
#
# KNOWN lists the crossings that are still tolerated, one `includer -> included` a line (paths
# under src/). The check fails on a crossing the list does not name, and on a line of the list
# that no longer crosses (the list only shrinks).
#
#     cmake -DSRC=src -DGRAPH=build/generated/layers.txt -DKNOWN=tests/layers/crossings.txt
#           -DWIDGETS=/usr/include/.../QtWidgets -P tests/layers/check-layers.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_var SRC GRAPH KNOWN WIDGETS)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "check-layers: -D${_var}=… is missing")
  endif()
endforeach()

get_filename_component(SRC ${SRC} ABSOLUTE)

# The links, as `links_<library>` lists.
file(STRINGS ${GRAPH} _graph)
set(_libraries "")
foreach(_line ${_graph})
  string(REPLACE " " ";" _words "${_line}")
  list(POP_FRONT _words _library)
  set(links_${_library} ${_words})
  list(APPEND _libraries ${_library})
endforeach()

# Everything a library reaches through its links, as `reach_<library>`.
function(rb_reach library out)
  set(_seen "")
  set(_todo ${library})
  while(_todo)
    list(POP_FRONT _todo _next)
    if(_next IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_next})
    if(DEFINED links_${_next})
      list(APPEND _todo ${links_${_next}})
    endif()
  endwhile()
  list(REMOVE_ITEM _seen ${library})
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()
foreach(_library ${_libraries})
  rb_reach(${_library} reach_${_library})
endforeach()

set(_failures "")
if("Qt6::Widgets" IN_LIST reach_rb_core)
  list(APPEND _failures "rb_core links Qt6::Widgets")
endif()

# The Qt Widgets headers by their short names (<QLabel>) beside <QtWidgets/QLabel>.
file(GLOB _widget_headers RELATIVE ${WIDGETS} ${WIDGETS}/Q*)
list(FILTER _widget_headers EXCLUDE REGEX "\\.h$")

# The library of a file under src/, and whether it is screens (see above).
function(rb_place path library_out area_out screens_out)
  string(REPLACE "/" ";" _parts "${path}")
  list(GET _parts 0 _area)
  list(LENGTH _parts _depth)
  set(_library rb_${_area})
  set(_screens OFF)
  if(_depth GREATER 2)
    list(GET _parts 1 _folder)
    if(_folder STREQUAL "views")
      set(_screens ON)
      if(DEFINED links_rb_${_area}_views)
        set(_library rb_${_area}_views)
      endif()
    endif()
  endif()
  if(_area STREQUAL "days")
    set(_screens ON)
  endif()
  set(${library_out} ${_library} PARENT_SCOPE)
  set(${area_out} ${_area} PARENT_SCOPE)
  set(${screens_out} ${_screens} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(_found "")
foreach(_file ${_files})
  rb_place(${_file} _from _from_area _from_screens)
  if(_from_area STREQUAL "main" OR _from_area STREQUAL "keyring")
    continue()
  endif()
  file(STRINGS ${SRC}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(_include ${_includes})
    if(_include MATCHES "<([^>]+)>")
      set(_header ${CMAKE_MATCH_1})
      if(_from STREQUAL "rb_core" AND (_header MATCHES "^QtWidgets/" OR _header IN_LIST _widget_headers))
        list(APPEND _found "${_file} -> <${_header}>")
        set(why_${_file}_${_header} "the core includes a widget header")
      endif()
      continue()
    endif()
    if(NOT _include MATCHES "\"([^\"]+)\"")
      continue()
    endif()
    set(_header ${CMAKE_MATCH_1})
    # Only the project's own headers, named from src/ (a name beside the file is its own).
    if(NOT _header MATCHES "/" OR NOT EXISTS ${SRC}/${_header})
      continue()
    endif()
    rb_place(${_header} _to _to_area _to_screens)
    if(_to_area STREQUAL _from_area AND (_to STREQUAL _from OR _to IN_LIST reach_${_from}))
      continue()
    endif()
    set(_why "")
    if(NOT _to STREQUAL _from AND NOT _to IN_LIST reach_${_from})
      set(_why "${_from} does not link ${_to}: the include runs up or across the layers")
    elseif(_from_area STREQUAL "app" AND NOT _to_area MATCHES "^(core|design|app)$")
      set(_why "the shell includes an area: it knows them only through its registries")
    elseif(_to_screens AND NOT _to_area STREQUAL _from_area)
      set(_why "includes another area's screens")
    elseif(_from STREQUAL "rb_design" AND NOT _to_area MATCHES "^(core|design)$")
      set(_why "the design system includes above itself")
    endif()
    if(_why)
      list(APPEND _found "${_file} -> ${_header}")
      set(why_${_file}_${_header} "${_why}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _found)

file(STRINGS ${KNOWN} _known REGEX "^[^#]")
foreach(_crossing ${_found})
  if(NOT _crossing IN_LIST _known)
    string(REGEX REPLACE " -> <?([^>]+)>?$" "" _file "${_crossing}")
    string(REGEX REPLACE "^.* -> <?([^>]+)>?$" "\\1" _header "${_crossing}")
    list(APPEND _failures "${_crossing}: ${why_${_file}_${_header}}")
  endif()
endforeach()
foreach(_crossing ${_known})
  if(NOT _crossing IN_LIST _found)
    list(APPEND _failures "${_crossing}: crosses no longer, take it off ${KNOWN}")
  endif()
endforeach()

list(LENGTH _found _count)
if(_failures)
  list(JOIN _failures "\n  " _text)
  message(FATAL_ERROR "Layers:\n  ${_text}")
endif()
message(STATUS "Layers: ${_count} known crossings, nothing new")
