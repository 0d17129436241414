# Level 2 from the level map: the whole phone call, line by line on the
# alternating panels, then the flowers, the pulsing next button and the way
# on to the invitation card.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/call")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- the dialogue and its timing (tenths of a second) ---------------------------
set(lines
  "Hi…" "Hi.." "How are you..?" "I Am fine..!" "How's The Preparations Going Nikah..?"
  "Its Awesome..!" "Ok.." "And How's Yours?" "It's Also Awesome." "Ok..."
  "Gorgeous,Shall We Go for a Dinner?" "Yes,Why Not..!" "I Will Pick You.." "Ok.. bye..!"
  "Ok bye take care..!")
set(tenths 0 25 29 27 52 29 25 31 33 25 49 29 32 26 34)

# --- the run -------------------------------------------------------------------
# Design-frame points: the level layer is squeezed to 0.8 about y 512. The
# level's scene is built 8.2 s after its card is tapped (0.2 + 7.5 + 0.5).
map_to_card(script 2)
string(APPEND script "
dump ${work}/0-map.json
tap 384 512
advance 8.4
dump ${work}/1-entered.json
")
# One dump in the middle of each line's time on screen. `at` counts
# twentieths of a second from the build; the entered dump is at 0.2 s.
set(at 4)
set(start 40)  # the first turn at 2 s
foreach(n RANGE 1 14)
  list(GET tenths ${n} d)
  math(EXPR mid "${start} + ${d}")
  math(EXPR step "${mid} - ${at}")
  math(EXPR whole "${step} / 20")
  math(EXPR frac "(${step} % 20) * 5")
  if(frac LESS 10)
    set(frac "0${frac}")
  endif()
  string(APPEND script "advance ${whole}.${frac}\ndump ${work}/line-${n}.json\n")
  set(at ${mid})
  math(EXPR start "${start} + 2 * ${d}")
endforeach()
# The call is over at 2 + 44.6 s; half a second later the button pulses.
math(EXPR step "${start} + 10 - ${at}")
math(EXPR whole "${step} / 20")
math(EXPR frac "(${step} % 20) * 5")
if(frac LESS 10)
  set(frac "0${frac}")
endif()
string(APPEND script "advance ${whole}.${frac}
dump ${work}/2-done.json
tap 718 945.6
advance 7.2
dump ${work}/3-left.json
")
run_shaadi(script "${script}" --scene LevelScreen)

# --- the stages ------------------------------------------------------------------
load(0-map)
expect_scene(LevelScreen)

load(1-entered)
expect_scene(CallView)
expect_level(2)
# Two panels, each with its own background (the frame's own is gone).
foreach(s 1 2)
  nodes(bg image "Call_${s}_Bg.png")
  list(LENGTH bg count)
  expect_num("Call_${s}_Bg.png count" "${count}" 1)
  expect_fields("${bg}" x 384 y 512 scaleY 1.27 z 0)
  parent(panel "${bg}")
  list(APPEND panels "${panel}")
  field(type "${panel}" type)
  expect("panel ${s} type" "${type}" "Layer")
endforeach()
list(GET panels 0 panel0)
list(GET panels 1 panel1)
expect_fields("${panel0}" x 0 y 0)
expect_fields("${panel1}" x 1068 y 0)
nodes(s1 image "Call_1_1.png")
expect_fields("${s1}" x 131 y -129 anchorX 0 anchorY 0 actions 1)
nodes(s2 image "Call_2_1.png")
expect_fields("${s2}" x 485 y 397 anchorX 0.5 anchorY 0.5 actions 1)
nodes(bubbles image "Call_1_Popup.png")
list(LENGTH bubbles count)
expect_num("bubbles" "${count}" 2)
foreach(b IN LISTS bubbles)
  expect_fields("${b}" x 300 y 853)
  field(bw "${b}" width)
  field(bh "${b}" height)
  set(label "${b}|children|0")
  field(type "${label}" type)
  expect("bubble child" "${type}" "Label")
  field(text "${label}" text)
  expect("first line" "${text}" "Hi…")
  field(font "${label}" font)
  expect("font" "${font}" "Arial")
  field(halign "${label}" hAlign)
  expect("alignment" "${halign}" "left")
  field(overflow "${label}" overflow)
  expect("overflow" "${overflow}" "shrink")
  field(red "${label}" color 0)
  field(green "${label}" color 1)
  field(blue "${label}" color 2)
  expect("text colour" "${red},${green},${blue}" "255,0,0")
  foreach(k fontSize width height x y)
    field(label_${k} "${label}" ${k})
  endforeach()
  expect_num("font size" "${label_fontSize}" 48)
  expect_num("label width" "${label_width}" 500)
  expect_num("label height" "${label_height}" 195)
  string(REGEX REPLACE "\\.0$" "" bw "${bw}")  # image sizes are whole pixels
  math(EXPR lx "${bw} / 2 + 20")
  expect_num("label x" "${label_x}" "${lx}")
endforeach()
nodes(home image "setting_Menu.png")
expect_fields("${home}" x 60 y 1054 z 100 scaleX 1)
nodes(next image "setting_next.png")
expect_fields("${next}" x 718 y 1054 z 100 scaleX 0 actions 0)

# Each line on its speaker's panel, that panel in view, the other's line before.
foreach(n RANGE 1 14)
  load(line-${n})
  math(EXPR p "${n} % 2")
  math(EXPR q "1 - ${p}")
  math(EXPR prev "${n} - 1")
  list(GET lines ${n} want)
  list(GET lines ${prev} before)
  nodes(labels type "Label")
  list(GET labels ${p} mine)
  list(GET labels ${q} other)
  field(text "${mine}" text)
  expect("line ${n}" "${text}" "${want}")
  field(text "${other}" text)
  expect("line ${n}, other panel" "${text}" "${before}")
  list(GET panels ${p} shown)
  expect_fields("${shown}" x 0)
  nodes(next image "setting_next.png")
  expect_fields("${next}" scaleX 0 actions 0)
endforeach()

load(2-done)
nodes(flowers file "flowerFall_Main1.plist")
list(LENGTH flowers count)
expect_num("celebrations" "${count}" 1)
expect_fields("${flowers}" z 1000 scaleY -1 x 384 y 1144)
# The map's card tap sparkled too; the call's own comes at its end.
entries(late audio file FROM 50)
list(FILTER late INCLUDE REGEX "^sparkle\\.mp3$")
list(LENGTH late n)
expect_num("sparkles at the end of the call" "${n}" 1)
nodes(next image "setting_next.png")
expect_pulsing("${next}" 0.9 1.0)

load(3-left)
get(scene scene)
if(NOT scene STREQUAL "CardView")
  # The invitation card is not built yet: the frame falls back to the map.
  expect("scene" "${scene}" "LevelScreen")
  get(log log)
  string(FIND "${log}" "scene \\\"CardView\\\" is not available" found)
  if(found LESS 0)
    fail("left for the map without the CardView log line: ${log}")
  endif()
endif()
