# Shared by the window tests: running `shaadi` in a window under Xvfb, and
# reading dumps. A test prints "SKIPPED:" and stops when xvfb-run is missing.
cmake_minimum_required(VERSION 3.25)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run is not installed, no window tests")
  set(WINDOW_SKIP TRUE)
  return()
endif()
set(WINDOW_SKIP FALSE)

# run_window(<server number> <args>...): the window on its own X server.
# Leak checking is off in the window: X11, dbus and the GL driver keep
# allocations to the end of the process (the renderer and the game are
# leak-checked in the offscreen and headless runs).
function(run_window server)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
            ${XVFB_RUN} -a -n ${server} -s "-screen 0 1280x1024x24" ${SHAADI} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "window run failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

function(run_headless)
  execute_process(COMMAND ${SHAADI} --headless ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 180)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
endfunction()

# find_node(<json> <out> <path> <value>): the first node of a dump tree
# (depth first) whose field at <path> (a list, e.g. "color;0") reads <value>.
function(find_node json out path value)
  string(JSON got ERROR_VARIABLE e GET "${json}" ${path})
  if(NOT e AND "${got}" STREQUAL "${value}")
    set(${out} "${json}" PARENT_SCOPE)
    return()
  endif()
  string(JSON n ERROR_VARIABLE e LENGTH "${json}" children)
  if(e OR n EQUAL 0)
    return()
  endif()
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON child GET "${json}" children ${i})
    unset(found)
    find_node("${child}" found "${path}" "${value}")
    if(DEFINED found)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# dump_field(<file> <out> <path> <value> <field>): <field> of the node found
# as above in the dump file's tree.
function(dump_field file out path value field)
  file(READ ${file} j)
  string(JSON tree GET "${j}" tree)
  unset(node)
  find_node("${tree}" node "${path}" "${value}")
  if(NOT DEFINED node)
    message(FATAL_ERROR "${file}: no node with ${path} = ${value}")
  endif()
  string(JSON v GET "${node}" ${field})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# The dump without its log lines (which differ by backend).
function(dump_without_log file out)
  file(READ ${file} j)
  string(JSON j REMOVE "${j}" log)
  set(${out} "${j}" PARENT_SCOPE)
endfunction()
