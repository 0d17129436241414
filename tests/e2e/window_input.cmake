# The window under Xvfb: a synthetic click (an SDL mouse event at the window
# pixel of a design point) reaches the engine test scene as a touch at that
# design point, in a portrait and a landscape window; the box jumps when hit
# and not when missed; the end of the script closes the window and ends the
# loop with status 0.
include(${CMAKE_CURRENT_LIST_DIR}/window/common.cmake)
if(WINDOW_SKIP)
  return()
endif()
set(work ${OUT}/window_input)
file(MAKE_DIRECTORY ${work})

# window size, design width, server number
foreach(case "600x800;768;141" "1000x750;1024;143")
  list(GET case 0 size)
  list(GET case 1 designW)
  list(GET case 2 server)
  math(EXPR boxX "${designW} / 2")
  foreach(hit TRUE FALSE)
    if(hit)
      set(x ${boxX})
      set(y 180)
      set(want 1)
    else()
      set(x 100)
      set(y 600)
      set(want 0)
    endif()
    set(tag ${size}-${hit})
    file(WRITE ${work}/s-${tag}.txt "advance 0.2\ntap ${x} ${y}\nadvance 0.2\n")
    file(REMOVE ${work}/store-${tag}.json)
    run_window(${server} --window ${size} --scene EngineTestScene
               --store ${work}/store-${tag}.json --script ${work}/s-${tag}.txt
               --record ${work}/rec-${tag}.txt --final-dump ${work}/d-${tag}.json)
    # The box (the 120 x 120 orange layer) runs its jump only when it was hit.
    load(d-${tag})
    node_field(actions "color;0" 230 actions)
    if(NOT actions EQUAL want)
      message(FATAL_ERROR "${tag}: tap at ${x},${y}: box runs ${actions} actions, want ${want}")
    endif()
    # The touch arrived at the design point, within a window pixel.
    file(STRINGS ${work}/rec-${tag}.txt down REGEX "^down ")
    if(NOT down MATCHES "^down ([0-9]+)(\\.[0-9]+)? ([0-9]+)(\\.[0-9]+)?$")
      message(FATAL_ERROR "${tag}: no touch recorded: '${down}'")
    endif()
    math(EXPR dx "${CMAKE_MATCH_1} - ${x}")
    math(EXPR dy "${CMAKE_MATCH_3} - ${y}")
    if(dx LESS -1 OR dx GREATER 1 OR dy LESS -1 OR dy GREATER 1)
      message(FATAL_ERROR "${tag}: touch at '${down}', want ${x} ${y}")
    endif()
    # The loop ended at the end of the script: 0.2 + 1/60 + 0.2 seconds.
    get(t time)
    if(NOT t MATCHES "^0\\.4167")
      message(FATAL_ERROR "${tag}: the window ran to ${t} s")
    endif()
  endforeach()
endforeach()
message("window input: portrait and landscape clicks land on their design points")
