# A session played in the window under Xvfb (taps, a drag, the back key,
# focus out and in) and recorded with --record replays to the same final
# dump headless and in the window again (the log lines aside, which differ
# by backend).
include(${CMAKE_CURRENT_LIST_DIR}/window/common.cmake)
if(WINDOW_SKIP)
  return()
endif()
set(dir ${OUT}/window_replay)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/play.txt
  "advance 0.3\ntap 384 180\nadvance 0.25\ndrag 100 500 600 700 0.3\nkey back\n"
  "background\nadvance 0.2\nforeground\nadvance 0.2\ntap 384 180\nadvance 0.7\n")
set(common --scene EngineTestScene --seed 7)
file(REMOVE ${dir}/store1.json ${dir}/store2.json)
run_window(147 ${common} --store ${dir}/store1.json --script ${dir}/play.txt
           --record ${dir}/rec.txt --final-dump ${dir}/window.json)
run_headless(${common} --script ${dir}/rec.txt --final-dump ${dir}/headless.json)
run_window(149 ${common} --store ${dir}/store2.json --script ${dir}/rec.txt
           --final-dump ${dir}/window2.json)

dump_without_log(${dir}/window.json w)
dump_without_log(${dir}/headless.json h)
dump_without_log(${dir}/window2.json w2)
if(NOT w STREQUAL h)
  file(WRITE ${dir}/window.nolog.json "${w}")
  file(WRITE ${dir}/headless.nolog.json "${h}")
  message(FATAL_ERROR "the headless replay differs: diff ${dir}/window.nolog.json "
                      "${dir}/headless.nolog.json")
endif()
if(NOT w STREQUAL w2)
  file(WRITE ${dir}/window.nolog.json "${w}")
  file(WRITE ${dir}/window2.nolog.json "${w2}")
  message(FATAL_ERROR "the window replay differs: diff ${dir}/window.nolog.json "
                      "${dir}/window2.nolog.json")
endif()
file(READ ${dir}/rec.txt rec)
foreach(line "down " "move " "up " "key back" "background" "foreground")
  if(NOT rec MATCHES "${line}")
    message(FATAL_ERROR "the recording has no '${line}' line:\n${rec}")
  endif()
endforeach()
message("window replay: recorded session replays to the same dump headless and in the window")
