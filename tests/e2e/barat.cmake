# Level 14 from the level map: the ribbon cut, the flower shower, both
# lights held over the procession, the one celebration, and the way on to
# the nikah.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/barat")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- the run -------------------------------------------------------------------
# Design-frame points (the level layer is squeezed to 0.8 about y 512):
# ribbon tool (129, 418.4), flower tool (124, 330.4), first light
# (653, 452.8), second light (631, 320.8); the finger on (404, 416) carries
# the scissors onto the marker, on (401, 462.4) a light over the procession;
# next button (708, 945.6). The scene is built 8.2 s after its card is
# tapped and takes touches 2 s later.
map_to_card(script 14)
string(APPEND script "
dump ${work}/0-map.json
tap 384 512
advance 10.4
dump ${work}/1-entered.json
down 129 418.4
dump ${work}/2-scissors-up.json
move 404 416
dump ${work}/3-snipping.json
advance 0.5
up 404 416
advance 1.6
dump ${work}/4-cut.json
tap 124 330.4
dump ${work}/5-flowers.json
advance 0.6
down 653 452.8
move 401 462.4
advance 1.0
dump ${work}/6-holding.json
advance 1.2
up 401 462.4
advance 0.6
dump ${work}/7-three-used.json
down 631 320.8
move 401 462.4
advance 2.2
dump ${work}/8-done.json
up 401 462.4
advance 1.0
tap 708 945.6
advance 7.2
dump ${work}/9-left.json
")
run_shaadi(script "${script}" --scene LevelScreen)

# --- the stages ------------------------------------------------------------------
load(0-map)
expect_scene(LevelScreen)

load(1-entered)
get(entered time)
expect_scene(BaratSwagat)
expect_level(14)
nodes(bg image "Barat_bg.png")
expect_fields("${bg}" x 384 y 512 z 0 scaleY 1.27)
nodes(procession image "Barat_Character1.png")
expect_fields("${procession}" x 401 y 519 z 2)
set(blinkers "280 638 0.7" "141 632 0.5" "436 649 0.5" "356 626 0.4" "70 626 0.45")
foreach(i RANGE 0 4)
  list(GET blinkers ${i} b)
  separate_arguments(b)
  list(GET b 0 bx)
  list(GET b 1 by)
  list(GET b 2 bs)
  field(eye "${procession}" children ${i} image)
  expect("blinker ${i}" "${eye}" "Men_Eb.png")
  expect_fields("${procession}|children|${i}" x ${bx} y ${by} scaleX ${bs} scaleY ${bs} actions 1)
endforeach()
nodes(frames image "Barat_tool.png")
set(frameAt "98 353 OFF" "98 235 OFF" "670 353 ON" "670 185 ON")
foreach(i RANGE 0 3)
  list(GET frames ${i} f)
  list(GET frameAt ${i} want)
  separate_arguments(want)
  list(GET want 0 fx)
  list(GET want 1 fy)
  list(GET want 2 flip)
  expect_fields("${f}" x ${fx} y ${fy} z 6)
  field(v "${f}" flipX)
  expect("frame ${i} mirrored" "${v}" "${flip}")
endforeach()
set(toolAt "129 395" "124 285" "653 438" "631 273")
foreach(k RANGE 1 4)
  math(EXPR i "${k} - 1")
  list(GET toolAt ${i} want)
  separate_arguments(want)
  list(GET want 0 tx)
  list(GET want 1 ty)
  nodes(t image "Barat_PanelTool${k}.png")
  list(GET t 0 panelTool)
  expect_fields("${panelTool}" x ${tx} y ${ty} z 6 opacity 255)
endforeach()
foreach(img Barat_UseTool1.png Barat_UseTool3.png Barat_UseTool4.png)
  nodes(t image "${img}")
  expect_fields("${t}" x 100000 y 100000 z 6)
endforeach()
nodes(t image "Barat_PanelTool2.png")
list(GET t 1 carried)
expect_fields("${carried}" x 100000 y 100000)
nodes(r image "Barat_Ribbon1.png")
expect_fields("${r}" x 384 y 496 z 5 opacity 255)
foreach(n 2 3)
  nodes(r image "Barat_Ribbon${n}.png")
  expect_fields("${r}" x 402 y 496 z 5 opacity 0)
endforeach()
set(found "")
foreach(img Indication1.png Indication2.png Indication3.png)
  nodes(m image "${img}")
  list(APPEND found ${m})
endforeach()
list(GET found 0 marker)
expect_fields("${marker}" x 100000 y 100000 z 10 actions 1)
foreach(f yellowlight1.plist pinklight1.plist)
  nodes(l file "${f}")
  expect_fields("${l}" z 9)
  field(v "${l}" emitting)
  expect("${f} emitting" "${v}" "OFF")
endforeach()
nodes(shower file "flowerFall_Main1.plist")
expect_fields("${shower}" x 384 y 1154 z 1000 scaleY -1)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "OFF")
nodes(home image "setting_Menu.png")
expect_fields("${home}" x 60 y 1054 z 100)
nodes(next image "setting_next.png")
expect_fields("${next}" x 708 y 1054 z 100 scaleX 0)

load(2-scissors-up)
nodes(t image "Barat_PanelTool1.png")
expect_fields("${t}" opacity 0)
nodes(t image "Barat_UseTool1.png")
expect_fields("${t}" x 129 y 495)
foreach(img Indication1.png Indication2.png Indication3.png)
  nodes(m image "${img}")
  if(m)
    expect_fields("${m}" x 404 y 492)
  endif()
endforeach()

load(3-snipping)
nodes(t image "Barat_UseTool1.png")
if(NOT t)
  nodes(t image "Barat_UseTool1_1.png")
endif()
expect_fields("${t}" x 358 y 462 z 10 actions 1)

load(4-cut)
nodes(r image "Barat_Ribbon1.png")
expect_fields("${r}" opacity 0)
foreach(n 2 3)
  nodes(r image "Barat_Ribbon${n}.png")
  expect_fields("${r}" x 402 y -304 opacity 255)
endforeach()
nodes(t image "Barat_PanelTool1.png")
expect_fields("${t}" opacity 255)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 1)

load(5-flowers)
nodes(shower file "flowerFall_Main1.plist")
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "ON")
expect_fields("${bg}" actions 1)

load(6-holding)
nodes(t image "Barat_UseTool3.png")
expect_fields("${t}" x 401 y 550 z 10 actions 1)
nodes(l file "yellowlight1.plist")
expect_fields("${l}" x 401 y 550)
field(v "${l}" emitting)
expect("yellow light emitting" "${v}" "ON")

load(7-three-used)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 2)
count(n file "flowerFall_Main1.plist")
expect_num("flower systems" "${n}" 1)
nodes(t image "Barat_UseTool3.png")
expect_fields("${t}" x 100000 y 100000)
nodes(l file "yellowlight1.plist")
field(v "${l}" emitting)
expect("yellow light emitting" "${v}" "OFF")

load(8-done)
count(n file "flowerFall_Main1.plist")
expect_num("shower and celebration" "${n}" 2)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 3)
foreach(k RANGE 1 4)
  nodes(t image "Barat_PanelTool${k}.png")
  list(GET t 0 panelTool)
  expect_fields("${panelTool}" x 100000 y 100000)
endforeach()
nodes(next image "setting_next.png")
expect_pulsing("${next}" 0.9 1.0)
# Heard: each tool's pick-up, the snip's sparkle 0.4 s after the scissors
# reach the marker, each light's 2.0 s after it comes over the procession,
# and the celebration's with the last light's.
entries(taps audio t WHERE file buttonup.mp3 FROM ${entered})
list(LENGTH taps n)
expect_num("tool pick-ups" "${n}" 4)
entries(sparks audio t WHERE file sparkle.mp3 FROM ${entered})
list(LENGTH sparks n)
expect_num("sparkles heard" "${n}" 4)
set(after "0 0.4" "2 2.0" "3 2.0" "3 2.0")
foreach(i RANGE 3)
  list(GET after ${i} a)
  separate_arguments(a)
  list(GET a 0 tap)
  list(GET a 1 wait)
  list(GET taps ${tap} t)
  list(GET sparks ${i} got)
  seconds_plus(want "${t}" ${wait})
  expect_near("sparkle ${i}" "${got}" "${want}" 0.02)
endforeach()

load(9-left)
expect_scene(Nikah)
expect_level(15)
