# The floors of the source tree: every folder includes only itself and the
# folders on the floors below it, and no subsystem includes the window
# header (frm*.h) of another; the shell, on the top floor, opens them all.
#
#   cmake -DSOURCE_DIR=<a src folder> -P CheckFloors.cmake
#
# Fails with one line per include that breaks a rule.
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckFloors: SOURCE_DIR must name a source folder")
endif()

# Folder and floor, ground first. Folders on one floor do not include each
# other. Files directly in SOURCE_DIR (the entry point) stand above them all.
set(floors platform 1 imaging 2 picturecontrol 2 state 3 import 4 graph 5 output 6 canvas 7 shell 8)
set(top_floor 9)
set(roof shell)

set(folders "")
list(LENGTH floors count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET floors ${i} folder)
  list(GET floors ${j} floor)
  set(floor_of_${folder} ${floor})
  list(APPEND folders ${folder})
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.c")
set(faults "")
foreach(source IN LISTS sources)
  if(source MATCHES "^([^/]+)/")
    set(home ${CMAKE_MATCH_1})
    if(NOT DEFINED floor_of_${home})
      list(APPEND faults "${source}: the folder ${home} has no floor")
      continue()
    endif()
    set(floor ${floor_of_${home}})
  else()
    set(home "")
    set(floor ${top_floor})
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"(([^/\"]+)/[^\"]*)\"")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(folder ${CMAKE_MATCH_2})
    if(folder STREQUAL home OR NOT DEFINED floor_of_${folder})
      continue()
    endif()
    if(NOT floor_of_${folder} LESS floor)
      list(APPEND faults "${source}: includes ${target} from floor ${floor_of_${folder}}, not below its own floor ${floor}")
    elseif(target MATCHES "/frm[^/]*\\.h$" AND NOT home STREQUAL roof AND NOT home STREQUAL "")
      list(APPEND faults "${source}: includes the window header ${target} of another subsystem (a step asks the shell's step host)")
    endif()
  endforeach()
endforeach()

if(faults)
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults broken)
  message(FATAL_ERROR "${broken} include(s) break the floors")
endif()
