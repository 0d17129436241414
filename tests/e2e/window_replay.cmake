# A session played in the window under Xvfb (taps, a drag, the back key,
# focus out and in) and recorded with --record replays to the same final
# dump headless and in the window again (the log lines aside, which differ
# by backend).
include(${CMAKE_CURRENT_LIST_DIR}/window/common.cmake)
if(WINDOW_SKIP)
  return()
endif()
set(work ${OUT}/window_replay)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/play.txt
  "advance 0.3\ntap 384 180\nadvance 0.25\ndrag 100 500 600 700 0.3\nkey back\n"
  "background\nadvance 0.2\nforeground\nadvance 0.2\ntap 384 180\nadvance 0.7\n")
set(common --scene EngineTestScene --seed 7)
file(REMOVE ${work}/store1.json ${work}/store2.json)
run_window(147 ${common} --store ${work}/store1.json --script ${work}/play.txt
           --record ${work}/rec.txt --final-dump ${work}/window.json)
run_headless(${common} --script ${work}/rec.txt --final-dump ${work}/headless.json)
run_window(149 ${common} --store ${work}/store2.json --script ${work}/rec.txt
           --final-dump ${work}/window2.json)

dump_without_log(${work}/window.json w)
dump_without_log(${work}/headless.json h)
dump_without_log(${work}/window2.json w2)
expect_same("the headless replay differs" window "${w}" headless "${h}")
expect_same("the window replay differs" window "${w}" window2 "${w2}")
file(READ ${work}/rec.txt rec)
foreach(line "down " "move " "up " "key back" "background" "foreground")
  if(NOT rec MATCHES "${line}")
    message(FATAL_ERROR "the recording has no '${line}' line:\n${rec}")
  endif()
endforeach()
message("window replay: recorded session replays to the same dump headless and in the window")
