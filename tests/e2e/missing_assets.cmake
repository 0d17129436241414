# A picture missing from the pack fails every end-to-end script that reads a
# dump, with a message naming it: the engine test scene run on a copy of the
# pack without "splash-screen.png", its dump read by the shared helpers in a
# script of their own (a failure in CMake cannot be caught in-process).
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/missing_assets")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/pack")
set(stage missing_assets)

file(GLOB files RELATIVE "${SRC}/assets" "${SRC}/assets/*")
list(REMOVE_ITEM files splash-screen.png)
foreach(f IN LISTS files)
  file(CREATE_LINK "${SRC}/assets/${f}" "${work}/pack/${f}" SYMBOLIC)
endforeach()

set(script "advance 0.2\ndump ${work}/full.json\n")
run_shaadi(full "${script}" --scene EngineTestScene)
string(REPLACE "full.json" "gap.json" script "${script}")
run_shaadi(gap "${script}" --scene EngineTestScene --assets "${work}/pack")

file(WRITE "${work}/read.cmake" "
set(work \"${work}\")
include(\"${SRC}/tests/e2e/lib/dump.cmake\")
load(\${NAME})
")
foreach(name full gap)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DNAME=${name} -P "${work}/read.cmake"
                  RESULT_VARIABLE rc_${name} ERROR_VARIABLE err_${name})
endforeach()
if(NOT rc_full EQUAL 0)
  fail("the dump of the whole pack does not load: ${err_full}")
endif()
if(rc_gap EQUAL 0)
  fail("a dump with a missing picture loads")
endif()
string(REGEX REPLACE "[ \n]+" " " said "${err_gap}") # CMake wraps its messages
if(NOT said MATCHES "gap.json: 1 missing asset\\(s\\): splash-screen.png")
  fail("the failure does not name the missing picture: ${err_gap}")
endif()
