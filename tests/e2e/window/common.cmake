# Shared by the window tests: running `shaadi` in a window under Xvfb, and
# reading dumps. A test prints "SKIPPED:" and stops when xvfb-run is missing.
cmake_minimum_required(VERSION 3.25)
include(${SRC}/tests/e2e/lib/dump.cmake)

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

# The dump without its log lines (which differ by backend).
function(dump_without_log file out)
  read_dump(j ${file})
  string(JSON j REMOVE "${j}" log)
  set(${out} "${j}" PARENT_SCOPE)
endfunction()
