# Levels 13 and 14 played as a player would, straight from --scene: the car
# decoration (thumbnails, designs, completion, next, home, back key) and the
# baraat welcome (ribbon cut, flower shower, the two lights and their 2-s
# hold, completion, next, home, back key), each time checked just before and
# just after the moment the game should change, in portrait and landscape.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/accept_carbaraat")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- helpers --------------------------------------------------------------------

# view(<name>): load(<name>) (the shared reader indexes the tree once).
macro(view name)
  load(${name})
endmacro()

# find_all(<out> <key> <value>) and find(<out> <key> <value>): every node of
# the viewed dump (in drawing order) whose image, file or type is <value>,
# and the first of them (failing when there is none).
function(find_all out key value)
  nodes(v ${key} "${value}")
  set(${out} "${v}" PARENT_SCOPE)
endfunction()
function(find out key value)
  find_all(v ${key} "${value}")
  if(NOT v)
    fail("no node with ${key} '${value}'")
  endif()
  list(GET v 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# pick(<out> <key> <value> <key2> <value2>): the first node whose <key> reads
# <value> and whose <key2> reads <value2> (two nodes show
# "Barat_PanelTool2.png", several particle systems share a file).
function(pick out key value key2 value2)
  find_all(found ${key} "${value}")
  foreach(n ${found})
    field(v "${n}" ${key2})
    if(v EQUAL value2)
      set(${out} "${n}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  fail("no node with ${key} ${value} and ${key2} ${value2}")
endfunction()

# marker(<out>): the marker, whichever of its three pictures it shows.
function(marker out)
  foreach(img Indication1.png Indication2.png Indication3.png)
    find_all(found image ${img})
    if(found)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  fail("no marker")
endfunction()

# plays(<out> <file>): how many times the effect <file> has started so far.
function(plays out file)
  entries(files audio file WHERE op effect.play)
  set(n 0)
  foreach(f IN LISTS files)
    if(f STREQUAL file)
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

function(expect_plays file want)
  plays(n "${file}")
  expect_num("${file} plays" "${n}" "${want}")
endfunction()

# expect_count(<key> <value> <n>): how many nodes of DUMP have it.
function(expect_count key value want)
  find_all(found ${key} "${value}")
  list(LENGTH found n)
  expect_num("nodes with ${key} ${value}" "${n}" "${want}")
endfunction()

# expect_host(<method> <n>): how many times the host method has been called.
function(expect_host method want)
  entries(ms host method WHERE method "${method}")
  list(LENGTH ms n)
  expect_num("${method} calls" "${n}" "${want}")
endfunction()

# timeline(<out> <prefix> <t>...): script text that advances to each game
# time t in turn (seconds, ascending) and dumps <prefix>-<t>.json there.
function(timeline out prefix)
  set(s "")
  set(prev 0)
  foreach(t ${ARGN})
    _ms(a "${t}")
    _ms(b "${prev}")
    math(EXPR d "${a} - ${b}")
    math(EXPR whole "${d} / 1000")
    math(EXPR frac "${d} % 1000 + 1000")
    string(SUBSTRING "${frac}" 1 3 frac)
    string(APPEND s "advance ${whole}.${frac}\ndump ${prefix}-${t}.json\n")
    set(prev ${t})
  endforeach()
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# A level scene's layer is squeezed to 0.8 about the frame's centre: along y
# in portrait (world y = 0.8 y + 102.4), along x in landscape. Touch points
# below are chosen in the design frame so that their layer points are whole.

# ==== Car decoration ==============================================================

# --- the girls' wave: Girls2 then Girls1 for 0.15 s each, then one pause of
# 3 + 3r s (seed 1: about 4.25 s, so each wave starts about 4.55 s after the
# last) --------------------------------------------------------------------------
timeline(s girls 0.1333 0.1667 4.5333 4.6 9.0833 9.15)
run_shaadi(car-girls "${s}" --seed 1 --scene CarView)
foreach(pair "0.1333;Car_Girls2.png" "0.1667;Car_Girls1.png"
             "4.5333;Car_Girls1.png" "4.6;Car_Girls2.png"
             "9.0833;Car_Girls1.png" "9.15;Car_Girls2.png")
  list(GET pair 0 t)
  list(GET pair 1 want)
  view(girls-${t})
  find(g image "${want}")
  expect_fields("${g}" x 415 y 401 z 0)
endforeach()

# --- built, then thumbnails, completion and the next button ---------------------
# Layer points: car thumbnail (646, 875) -> (646, 802.4), decoration
# thumbnail (115, 875) -> (115, 802.4), next (709, 990) -> (709, 894.4).
set(CAR "646 802.4")
set(DECO "115 802.4")
string(CONCAT s
  "advance 1.95\n"
  "tap ${CAR}\n"               # 1.95: no listener yet
  "advance 0.1\n"
  "tap 709 894.4\n"            # 2.0667: next still transparent
  "dump car-built.json\n"
  "tap ${DECO}\n"              # 2.0833: decoration design 1 (a tap
                               # takes one frame)
  "dump car-deco1.json\n")
foreach(i RANGE 2 5)
  string(APPEND s "advance 0.1\ntap ${DECO}\n")
endforeach()
string(CONCAT s "${s}"
  "dump car-deco5.json\n"
  "advance 0.1\ntap ${DECO}\n"  # the sixth: design 1 again
  "dump car-deco6.json\n"
  "advance 0.1\ntap ${CAR}\n"   # 2.7833: both chosen
  "dump car-done.json\n"
  "advance 0.5\ntap ${CAR}\n"
  "advance 0.1\ntap ${DECO}\n"
  "dump car-again.json\n"
  "advance 0.1\ntap 709 894.4\n" # 3.5333: next
  "dump car-next.json\n"
  "advance 1.95\ntap ${CAR}\n"   # 5.5: touches still blocked
  "advance 0.1\ntap ${CAR}\n"    # 5.6167: open again
  "dump car-unblocked.json\n"
  "advance 4.8834\n"             # 10.5167: still here
  "dump car-leaving.json\n"
  "advance 0.0333\n"             # 10.55: 7 s after the tap
  "dump car-left.json\n")
run_shaadi(car-play "${s}" --seed 1 --scene CarView)

view(car-built)
expect_scene(CarView)
expect_level(13)
expect_plays(buttonup.mp3 0)
expect_plays(sparkle.mp3 0)
expect_host(loadInterstitialAd 2) # launch, then the scene's own request
expect_host(hide_banner_rect 1)
expect_host(showAd 1)
find(layer type Layer)
expect_fields("${layer}" scaleX 1 scaleY 0.8)
find(bg image Car_BG.png)
expect_fields("${bg}" x 384 y 512 z 0 scaleY 1.27)
foreach(row "Car_PanelThumb1.png;646;875" "Car_PanelThumb2.png;115;875")
  list(GET row 0 img)
  list(GET row 1 x)
  list(GET row 2 y)
  find(n image "${img}")
  expect_fields("${n}" x ${x} y ${y} z 6 scaleX 1 scaleY 1 actions 0)
endforeach()
find(car image Car_UseCar0.png)
expect_fields("${car}" x 391 y 201 z 1 opacity 255)
field(v "${car}" visible)
expect("car visible" "${v}" "ON")
parent(carLayer "${car}")
expect_fields("${carLayer}" x 0 y -130 z 5)
find(deco image Car_Decoration4.png)
expect_fields("${deco}" x 394 y 226 z 1)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "OFF")
parent(p "${deco}")
expect("decoration's layer" "${p}" "${carLayer}")
find(girls image Car_Girls1.png)
expect_fields("${girls}" z 0 actions 1)
string(REGEX MATCH "[0-9]+$" gi "${girls}") # drawn over the background
string(REGEX MATCH "[0-9]+$" bi "${bg}")
if(NOT gi GREATER bi)
  fail("girls drawn under the background")
endif()
find(home image setting_Menu.png)
expect_fields("${home}" x 53 y 990 z 10 scaleX 1)
find(next image setting_next.png)
expect_fields("${next}" x 709 y 990 z 10 opacity 0 actions 0)
find(cam image Setting_Camera.png)
expect_fields("${cam}" x 100000 y 100000 z 100)
find(band type LayerColor)
expect_fields("${band}" x 0 y 1154 z 100)

# The first decoration tap shows design 1, not the hidden design 4.
view(car-deco1)
find(deco image Car_Decoration1.png)
expect_fields("${deco}" opacity 254)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "ON")
find(spark file ToolCompleteParticle.plist)
expect_fields("${spark}" x 429 y 269 z 1000)
expect_plays(sparkle.mp3 1)
entries(ops audio op FROM 2.0833)
expect("sparkle, then the praise stops the tracked effect" "${ops}"
       "effect.play;effect.stop")  # seed 1 draws a silent praise here
find(next image setting_next.png)
expect_fields("${next}" opacity 0)

view(car-deco5)
find(deco image Car_Decoration5.png)
view(car-deco6)
find(deco image Car_Decoration1.png)
find(car image Car_UseCar0.png)
expect_fields("${car}" opacity 255)
find(next image setting_next.png)
expect_fields("${next}" opacity 0 actions 0)
expect_count(file flowerFall_Main1.plist 0)
expect_plays(sparkle.mp3 6)

# The car chosen too: the celebration, the next button at 255 and pulsing.
view(car-done)
find(car image Car_UseCar1.png)
expect_fields("${car}" opacity 254)
pick(spark file ToolCompleteParticle.plist x 399)
expect_fields("${spark}" y 269 z 1000)
find(fall file flowerFall_Main1.plist)
expect_fields("${fall}" x 384 y 1144 z 1000 scaleY -1)
expect_plays(sparkle.mp3 8)
find(next image setting_next.png)
expect_fields("${next}" opacity 255)
expect_pulsing("${next}" 0.99 0.995) # one frame into the 0.2-s scale to 0.9

# Later taps still cycle, sparkle and praise, but never celebrate again.
view(car-again)
find(car image Car_UseCar2.png)
find(deco image Car_Decoration2.png)
expect_count(file flowerFall_Main1.plist 1)
expect_plays(sparkle.mp3 10)

view(car-next)
entries(played audio file WHERE op effect.play FROM 3.5333)
expect("next tap sounds" "${played}" "next level.mp3;buttonup.mp3")
entries(ids audio id WHERE file "next level.mp3")
get(sfx globals SFX)
expect_num("SFX" "${sfx}" "${ids}")
find(next image setting_next.png)
expect_fields("${next}" actions 2) # pulse and bounce
find(home image setting_Menu.png)
expect_fields("${home}" actions 1) # the leave runs on the home button
find(overlay image Loadingbg.png)

view(car-unblocked)
find(car image Car_UseCar3.png)

view(car-leaving)
expect_scene(CarView)
expect_host(ShowInterstitialAd 0)
view(car-left)
expect_scene(BaratSwagat)
expect_level(14)
expect_host(ShowInterstitialAd 1)

# --- home: 2 s without touches, then the level map 7 s after the tap ------------
string(CONCAT s
  "advance 2.1\ntap 53 894.4\n"   # 2.1
  "dump home-tap.json\n"
  "advance 1.9\ntap ${CAR}\n"     # 4.0167: blocked
  "advance 0.1333\ntap ${CAR}\n"  # 4.1667: open
  "dump home-open.json\n"
  "advance 4.9\n"
  "dump home-leaving.json\n"      # 9.0833
  "advance 0.0334\n"
  "dump home-left.json\n")        # 9.1167
run_shaadi(car-home "${s}" --seed 1 --scene CarView)
view(home-tap)
expect_plays(buttonup.mp3 1)
find(home image setting_Menu.png)
expect_fields("${home}" actions 2)
field(sc "${home}" scaleX)
if(NOT sc GREATER 1)
  fail("home button not bouncing: scale ${sc}")
endif()
find(overlay image Loadingbg.png)
view(home-open)
find(car image Car_UseCar1.png)
expect_plays(sparkle.mp3 1)
view(home-leaving)
expect_scene(CarView)
view(home-left)
expect_scene(LevelScreen)
expect_host(ShowInterstitialAd 1)

# --- back key: lost before the touch delay, then one leave however often -------
string(CONCAT s
  "advance 1.9833\nkey back\n"    # a frame before the listeners
  "dump back-early.json\n"
  "advance 0.0334\nkey back\n"    # 2.0167, a frame after
  "dump back-key.json\n"
  "advance 1.0\nkey back\n"
  "advance 5.9833\n"
  "dump back-leaving.json\n"      # 9.0
  "advance 0.0333\n"
  "dump back-left.json\n")        # 9.0333
run_shaadi(car-back "${s}" --seed 1 --scene CarView)
view(back-early)
find(bg image Car_BG.png)
expect_fields("${bg}" actions 0)
expect_count(image Loadingbg.png 0)
view(back-key)
find(bg image Car_BG.png)
field(a "${bg}" actions)
if(a LESS 1)
  fail("back key: the background runs nothing")
endif()
view(back-leaving)
expect_scene(CarView)
expect_count(image Loadingbg.png 1)
view(back-left)
expect_scene(LevelScreen)
expect_host(ShowInterstitialAd 1)

# --- landscape: the same places, the celebration centred above the frame -------
# Layer x -> 0.8 x + 102.4: car thumbnail (619.2, 875), decoration (194.4, 875).
string(CONCAT s
  "advance 2.1\ntap 619.2 875\ntap 194.4 875\n"
  "dump land-done.json\n")
run_shaadi(car-land "${s}" --seed 1 --scene CarView --window 1024x768)
view(land-done)
find(layer type Layer)
expect_fields("${layer}" scaleX 0.8 scaleY 1)
find(bg image Car_BG.png)
expect_fields("${bg}" x 512 y 384 scaleY 1.27)
find(band type LayerColor)
expect_fields("${band}" x 0 y 898)
find(home image setting_Menu.png)
expect_fields("${home}" x 53 y 990)
find(car image Car_UseCar1.png)
find(deco image Car_Decoration1.png)
find(fall file flowerFall_Main1.plist)
expect_fields("${fall}" x 512 y 888 scaleY -1)
pick(spark file ToolCompleteParticle.plist x 399)
expect_fields("${spark}" y 269)

# ==== Baraat welcome ==============================================================

# --- built, idle: marker frames, blinks, the hint bounce every 3 s --------------
timeline(s idle 0.0833 0.1333 0.2333 0.3333 1.9833 2.1 2.25 2.9833 3.0333 3.2
         3.4333 4.3 6.0333)
run_shaadi(barat-idle "${s}" --seed 1 --scene BaratSwagat)

view(idle-0.0833)
expect_scene(BaratSwagat)
expect_level(14)
expect_host(loadInterstitialAd 2)
expect_host(hide_banner_rect 1)
expect_host(showAd 1)
find(bg image Barat_bg.png)
expect_fields("${bg}" x 384 y 512 z 0 scaleY 1.27)
find(proc image Barat_Character1.png)
expect_fields("${proc}" x 401 y 519 z 2)
set(i 0)
foreach(row "280;638;0.7" "141;632;0.5" "436;649;0.5" "356;626;0.4" "70;626;0.45")
  list(GET row 0 x)
  list(GET row 1 y)
  list(GET row 2 k)
  field(img "${proc}" children ${i} image)
  expect("blinker ${i}" "${img}" "Men_Eb.png")
  expect_fields("${proc}|children|${i}" x ${x} y ${y} scaleX ${k} scaleY ${k}
                opacity 0 actions 1)
  math(EXPR i "${i} + 1")
endforeach()
find_all(frames image Barat_tool.png)
set(i 0)
foreach(row "98;353;OFF" "98;235;OFF" "670;353;ON" "670;185;ON")
  list(GET row 0 x)
  list(GET row 1 y)
  list(GET row 2 flip)
  list(GET frames ${i} f)
  expect_fields("${f}" x ${x} y ${y} z 6)
  field(v "${f}" flipX)
  expect("frame ${i} mirrored" "${v}" "${flip}")
  math(EXPR i "${i} + 1")
endforeach()
foreach(row "1;129;395" "2;124;285" "3;653;438" "4;631;273")
  list(GET row 0 k)
  list(GET row 1 x)
  list(GET row 2 y)
  pick(t image Barat_PanelTool${k}.png x ${x})
  expect_fields("${t}" y ${y} z 6 opacity 255)
endforeach()
foreach(img Barat_UseTool1.png Barat_UseTool3.png Barat_UseTool4.png)
  find(t image ${img})
  expect_fields("${t}" x 100000 y 100000 z 6)
endforeach()
pick(t image Barat_PanelTool2.png x 100000)
expect_fields("${t}" y 100000 z 6)
find(r image Barat_Ribbon1.png)
expect_fields("${r}" x 384 y 496 z 5 opacity 255)
foreach(k 2 3)
  find(r image Barat_Ribbon${k}.png)
  expect_fields("${r}" x 402 y 496 z 5 opacity 0)
endforeach()
find(marker image Indication1.png)
expect_fields("${marker}" x 100000 z 10 actions 1)
foreach(f yellowlight1.plist pinklight1.plist)
  find(l file ${f})
  expect_fields("${l}" z 9)
  field(v "${l}" emitting)
  expect("${f} emitting" "${v}" "OFF")
endforeach()
find(shower file flowerFall_Main1.plist)
expect_fields("${shower}" x 384 y 1154 z 1000 scaleY -1)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "OFF")
find(home image setting_Menu.png)
expect_fields("${home}" x 60 y 1054 z 100)
find(next image setting_next.png)
expect_fields("${next}" x 708 y 1054 z 100 scaleX 0)
find(cam image Setting_Camera.png)
expect_fields("${cam}" x 100000 y 100000 z 100)

# The marker cycles three pictures, 0.1 s each, even while parked.
foreach(pair "0.1333;Indication2.png" "0.2333;Indication3.png" "0.3333;Indication1.png")
  list(GET pair 0 t)
  list(GET pair 1 img)
  view(idle-${t})
  find(m image ${img})
endforeach()

# Nobody blinks in the first 2 s; seed 1's quickest man (at (70, 626)) waits
# about 2.0 s, shuts his eyes for 0.2 s, and again 2.2 s later.
function(blinks want)
  find(proc image Barat_Character1.png)
  set(got "")
  foreach(i 0 1 2 3 4)
    field(o "${proc}" children ${i} opacity)
    list(APPEND got ${o})
  endforeach()
  expect("blinker opacities" "${got}" "${want}")
endfunction()
foreach(pair "1.9833;0;0;0;0;0" "2.1;0;0;0;0;255" "2.25;0;0;0;0;0"
             "4.3;0;0;0;0;255")
  list(POP_FRONT pair t)
  view(idle-${t})
  blinks("${pair}")
endforeach()

# The hint: at each 3-s mark one panel tool bounces to 1.1 and back in 0.4 s.
function(bouncing out)
  set(busy "")
  foreach(row "1;129" "2;124" "3;653" "4;631")
    list(GET row 0 k)
    list(GET row 1 x)
    pick(t image Barat_PanelTool${k}.png x ${x})
    field(a "${t}" actions)
    if(a GREATER 0)
      list(APPEND busy "${t}")
    endif()
  endforeach()
  set(${out} "${busy}" PARENT_SCOPE)
endfunction()
foreach(pair "2.9833;0" "3.0333;1" "3.2;1" "3.4333;0" "6.0333;1")
  list(GET pair 0 t)
  list(GET pair 1 want)
  view(idle-${t})
  bouncing(busy)
  list(LENGTH busy n)
  expect_num("tools bouncing" "${n}" "${want}")
  if(t STREQUAL "3.2")
    field(sc "${busy}" scaleX)
    expect_num("hint bounce peak" "${sc}" 1.1)
  endif()
endforeach()

# --- the whole play in portrait ---------------------------------------------------
# Layer -> design frame: flower tool (124, 282) at (124, 328); ribbon tool
# (129, 392) at (129, 416); first light (653, 437) at (653, 452); second light
# (631, 272) at (631, 320); over the procession (450, 492) at (450, 496);
# the light's lowest counting row: layer y 352 at 384, 342 at 376.
set(FLOWER "124 328")
string(CONCAT s
  "advance 2.1\ntap ${FLOWER}\n"           # 2.1: a shower
  "dump p-flower1.json\n"
  "advance 0.1833\ntap ${FLOWER}\n"        # 2.3: within 0.5 s
  "advance 0.3333\n"
  "dump p-flower2.json\n"                  # 2.65
  "advance 0.35\n"
  "down 129 416\n"                         # 3.0: the ribbon tool
  "dump p-pick.json\n"
  "move 200 416\n"
  "dump p-drag.json\n"
  "move 300 416\n"                         # onto the marker: the cut
  "dump p-cut0.json\n"
  "up 300 416\n"                           # lost: touches are off
  "advance 0.05\n"
  "dump p-cut1.json\n"                     # 3.05
  "advance 0.1\n"
  "dump p-cut2.json\n"                     # 3.15
  "advance 0.1\n"
  "dump p-cut2b.json\n"                    # 3.25: the second round
  "advance 0.1333\n"
  "dump p-cut3.json\n"                     # 3.3833
  "advance 0.0334\n"
  "dump p-cut4.json\n"                     # 3.4167
  "advance 0.45\ntap ${FLOWER}\n"          # 3.8667: still blocked
  "dump p-cut5.json\n"
  "advance 0.05\ntap ${FLOWER}\n"          # 3.9333: open
  "dump p-cut6.json\n"
  "advance 1.0\n"
  "dump p-cut7.json\n"                     # 4.95
  "down 129 416\n"                         # the ribbon tool again
  "dump p-recut0.json\n"
  "move 300 416\n"
  "dump p-recut1.json\n"
  "up 300 416\n"
  "advance 0.6\n"                          # 5.55
  "down 653 452\n"                         # first light, lifted early
  "move 450 496\n"
  "dump p-light0.json\n"
  "advance 1.5\nup 450 496\n"              # 7.05
  "dump p-light1.json\n"
  "advance 0.6\n"                          # 7.65
  "down 653 452\nmove 450 496\n"
  "advance 1.5\nmove 740 496\n"            # 9.15: off the procession
  "dump p-light2.json\n"
  "advance 0.5\nmove 450 496\n"            # 9.65: a new full 2 s
  "advance 1.9833\n"
  "dump p-light3.json\n"                   # 11.6333
  "advance 0.0334\n"
  "dump p-light4.json\n"                   # 11.6667
  "up 450 496\n"
  "advance 0.6\n"                          # 12.2667: the first light again
  "down 653 452\nmove 450 496\n"
  "advance 2.05\nup 450 496\n"             # 14.3167
  "dump p-light5.json\n"
  "advance 0.6\n"                          # 14.9167: second light
  "down 631 320\nmove 450 384\n"           # layer y 352: counts
  "dump p-light6.json\n"
  "advance 1.0\nmove 450 376\n"            # 15.9167: layer y 342: too low
  "dump p-light7.json\n"
  "advance 0.5\nmove 450 384\n"            # 16.4167: a new full 2 s
  "advance 1.0\nmove 460 400\n"            # still over: the wait runs on
  "advance 0.9833\n"
  "dump p-done0.json\n"                    # 18.4
  "advance 0.0334\n"
  "dump p-done1.json\n"                    # 18.4333
  "advance 0.1833\n"
  "dump p-done2.json\n"                    # 18.6167: the pulse at 0.9
  "up 450 384\n"
  "advance 0.5\ntap 708 944\n"             # 19.1167: next
  "dump p-next.json\n"
  "advance 6.9667\n"
  "dump p-leaving.json\n"                  # 26.1
  "advance 0.0333\n"
  "dump p-left.json\n")                    # 26.1333
run_shaadi(barat-play "${s}" --seed 1 --scene BaratSwagat)

view(p-flower1)
expect_plays(buttonup.mp3 1)
find(shower file flowerFall_Main1.plist)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "ON")
find(bg image Barat_bg.png)
expect_fields("${bg}" actions 1)
pick(t image Barat_PanelTool2.png x 124)
expect_fields("${t}" opacity 255 y 285) # the flower tool stays in its frame
# One 0.5-s wait only: the second tap started none, so the background is
# free again 0.5 s after the first.
view(p-flower2)
expect_plays(buttonup.mp3 2)
find(bg image Barat_bg.png)
expect_fields("${bg}" actions 0)
expect_count(file flowerFall_Main1.plist 1)
expect_plays(sparkle.mp3 0)

view(p-pick)
expect_plays(buttonup.mp3 3)
pick(t image Barat_PanelTool1.png x 129)
expect_fields("${t}" opacity 0)
find(d image Barat_UseTool1.png)
expect_fields("${d}" x 129 y 492 z 6)
find(m image Indication1.png)
expect_fields("${m}" x 404 y 492)
view(p-drag)
find(d image Barat_UseTool1.png)
expect_fields("${d}" x 200 y 492 z 10 actions 0)
view(p-cut0)
find(d image Barat_UseTool1.png)
expect_fields("${d}" x 358 y 462 z 10 actions 1)
marker(m)
expect_fields("${m}" x 100000 y 100000)
foreach(pair "p-cut1;Barat_UseTool1_1.png" "p-cut2;Barat_UseTool1.png"
             "p-cut2b;Barat_UseTool1_1.png" "p-cut3;Barat_UseTool1.png")
  list(GET pair 0 d)
  list(GET pair 1 img)
  view(${d})
  find(t image ${img})
  expect_fields("${t}" x 358 y 462)
endforeach()
view(p-cut3) # 3.3833: the cut still running, ribbon whole
find(r image Barat_Ribbon1.png)
expect_fields("${r}" opacity 255)
expect_plays(sparkle.mp3 0)
view(p-cut4) # 3.4167: cut 0.4 s after it began
time_of(t audio file sparkle.mp3)
expect_near("cut completes" "${t}" 3.4 0.017)
find(spark file ToolCompleteParticle.plist)
expect_fields("${spark}" x 384 y 512 z 1000)
find(d image Barat_UseTool1.png) # on its way back to the frame
field(x "${d}" x)
if(NOT (x LESS 358 AND x GREATER 129))
  fail("ribbon tool not returning: x ${x}")
endif()
find(r image Barat_Ribbon1.png)
field(o "${r}" opacity)
if(NOT o LESS 255)
  fail("ribbon 1 not fading")
endif()
foreach(k 2 3)
  find(r image Barat_Ribbon${k}.png)
  field(o "${r}" opacity)
  if(NOT o GREATER 0)
    fail("ribbon ${k} not fading in")
  endif()
endforeach()
# The cut's own 5-s block gives way to the tool's 0.5-s return.
view(p-cut5)
expect_plays(buttonup.mp3 3)
pick(t image Barat_PanelTool1.png x 129)
expect_fields("${t}" opacity 0)
view(p-cut6)
expect_plays(buttonup.mp3 4)
pick(t image Barat_PanelTool1.png x 129)
expect_fields("${t}" opacity 255)
find(d image Barat_UseTool1.png)
expect_fields("${d}" x 100000 y 100000)
view(p-cut7) # the halves fell 800 below in 1 s after their 0.5-s fade
find(r image Barat_Ribbon1.png)
expect_fields("${r}" opacity 0)
foreach(k 2 3)
  find(r image Barat_Ribbon${k}.png)
  expect_fields("${r}" x 402 y -304 opacity 255)
endforeach()

# The ribbon cuts once only; the marker still shows when the tool is taken.
view(p-recut0)
marker(m)
expect_at("marker" "${m}" 404 492)
view(p-recut1)
find(d image Barat_UseTool1.png)
expect_fields("${d}" x 300 y 492 actions 0)
expect_plays(sparkle.mp3 1)

view(p-light0)
marker(m) # put away when the ribbon tool was dropped
expect_fields("${m}" x 100000)
find(d image Barat_UseTool3.png)
expect_fields("${d}" x 450 y 592 z 10 actions 1)
find(l file yellowlight1.plist)
expect_fields("${l}" x 450 y 592)
field(v "${l}" emitting)
expect("first light emitting" "${v}" "ON")
view(p-light1) # lifted after 1.5 s: back, dark, uncounted
expect_plays(sparkle.mp3 1)
find(l file yellowlight1.plist)
field(v "${l}" emitting)
expect("first light emitting" "${v}" "OFF")
pick(t image Barat_PanelTool3.png x 653)
expect_fields("${t}" actions 1)
view(p-light2)
find(d image Barat_UseTool3.png)
expect_fields("${d}" x 740 y 592 actions 0)
view(p-light3)
expect_plays(sparkle.mp3 1)
view(p-light4)
expect_plays(sparkle.mp3 2)
time_of(t audio file sparkle.mp3 1)
expect_near("light held 2 s" "${t}" 11.65 0.017)
pick(spark file ToolCompleteParticle.plist y 512)
expect_at("light sparkle" "${spark}" 384 512)
find(l file yellowlight1.plist)
field(v "${l}" emitting)
expect("first light emitting" "${v}" "OFF")
find(next image setting_next.png)
expect_fields("${next}" scaleX 0 actions 0)
view(p-light5) # used again: sparkle and praise, no celebration
expect_plays(sparkle.mp3 3)
expect_count(file flowerFall_Main1.plist 1)
view(p-light6)
find(d image Barat_UseTool4.png)
expect_fields("${d}" x 450 y 452 z 10 actions 1)
find(l file pinklight1.plist)
expect_fields("${l}" x 450 y 452)
view(p-light7)
find(d image Barat_UseTool4.png)
expect_fields("${d}" x 450 y 442 actions 0)
view(p-done0)
expect_plays(sparkle.mp3 3)
find(next image setting_next.png)
expect_fields("${next}" scaleX 0)
view(p-done1) # all four: the tool's sparkle and the celebration
expect_plays(sparkle.mp3 5)
time_of(t audio file sparkle.mp3 3)
expect_near("second light held 2 s" "${t}" 18.4167 0.017)
pick(fall file flowerFall_Main1.plist y 1144)
expect_fields("${fall}" x 384 scaleY -1 z 1000)
foreach(k 1 2 3 4)
  find_all(found image Barat_PanelTool${k}.png)
  list(GET found 0 t)
  expect_fields("${t}" x 100000 y 100000)
endforeach()
find(next image setting_next.png)
expect_pulsing("${next}" 0.01 0.1)
view(p-done2)
find(next image setting_next.png)
expect_pulsing("${next}" 0.9 0.9)

view(p-next)
entries(played audio file WHERE op effect.play FROM 19.1)
expect("next tap sounds" "${played}" "next level.mp3;buttonup.mp3")
find(next image setting_next.png)
expect_fields("${next}" actions 2)
find(home image setting_Menu.png)
expect_fields("${home}" actions 1)
find(overlay image Loadingbg.png)
view(p-leaving)
expect_scene(BaratSwagat)
view(p-left)
expect_scene(Nikah)
expect_level(15)
expect_host(ShowInterstitialAd 1)

# --- landscape, the flowers last: the celebration waits for the lift -----------
# Layer x -> 0.8 x + 102.4: ribbon tool (132, 395) at (208, 395), onto the
# marker (312, 395) at (352, 395); first light (652, 438) at (624, 438);
# second light (632, 273) at (608, 273); flowers (122, 285) at (200, 285);
# over the procession (452, 500) at (464, 500).
string(CONCAT s
  "advance 2.1\n"
  "dump l-built.json\n"
  "down 208 395\nmove 352 395\nup 352 395\n"
  "advance 1.0\n"                         # 3.1
  "down 624 438\nmove 464 500\n"
  "advance 2.05\nup 464 500\n"            # 5.15
  "advance 0.6\n"                         # 5.75
  "down 608 273\nmove 464 500\n"
  "advance 2.05\nup 464 500\n"            # 7.8
  "advance 0.6\n"                         # 8.4
  "down 200 285\n"
  "dump l-flower-down.json\n"
  "advance 0.5\nup 200 285\n"             # 8.9
  "dump l-flower-up.json\n"
  "advance 0.15\n"                        # 9.05
  "dump l-hint.json\n")
run_shaadi(barat-land "${s}" --seed 1 --scene BaratSwagat --window 1024x768)
view(l-built)
find(layer type Layer)
expect_fields("${layer}" scaleX 0.8 scaleY 1)
find(bg image Barat_bg.png)
expect_fields("${bg}" x 512 y 384)
find(shower file flowerFall_Main1.plist)
expect_fields("${shower}" x 512 y 898)
find(home image setting_Menu.png)
expect_fields("${home}" x 60 y 798)
find(next image setting_next.png)
expect_fields("${next}" x 964 y 798 scaleX 0)
find(proc image Barat_Character1.png)
expect_fields("${proc}" x 401 y 519)
view(l-flower-down)
expect_plays(sparkle.mp3 3)
find(shower file flowerFall_Main1.plist)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "ON")
expect_count(file flowerFall_Main1.plist 1)
expect_count(file ToolCompleteParticle.plist 3)
find_all(sparks file ToolCompleteParticle.plist)
foreach(n ${sparks})
  expect_at("landscape sparkle" "${n}" 512 384)
endforeach()
view(l-flower-up)
expect_plays(sparkle.mp3 4)
pick(fall file flowerFall_Main1.plist y 888)
expect_fields("${fall}" x 512 scaleY -1)
find(next image setting_next.png)
field(a "${next}" actions)
expect_num("next pulsing" "${a}" 1)
view(l-hint) # the 9-s hint bounces a parked tool
set(n 0)
foreach(k 1 2 3 4)
  find_all(found image Barat_PanelTool${k}.png)
  list(GET found 0 t)
  field(a "${t}" actions)
  math(EXPR n "${n} + ${a}")
endforeach()
expect_num("parked tools bouncing" "${n}" 1)

# --- home and the back key ------------------------------------------------------
string(CONCAT s
  "advance 1.9667\nkey back\ntap 60 944\n" # up at 1.9833: lost
  "dump bh-early.json\n"
  "advance 0.0334\ntap 60 944\n"          # 2.0167
  "advance 0.1\ntap ${FLOWER}\n"           # 2.1333: touches stay on
  "dump bh-home.json\n"
  "advance 6.85\n"
  "dump bh-leaving.json\n"                # 9.0
  "advance 0.0333\n"
  "dump bh-left.json\n")                  # 9.0333
run_shaadi(barat-home "${s}" --seed 1 --scene BaratSwagat)
view(bh-early)
expect_plays(buttonup.mp3 0)
find(bg image Barat_bg.png)
expect_fields("${bg}" actions 0)
view(bh-home)
expect_plays(buttonup.mp3 2)
find(shower file flowerFall_Main1.plist)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "ON")
find(home image setting_Menu.png)
expect_fields("${home}" actions 2)
find(overlay image Loadingbg.png)
view(bh-leaving)
expect_scene(BaratSwagat)
view(bh-left)
expect_scene(LevelScreen)
expect_host(ShowInterstitialAd 1)

# The back key keeps the background busy, so the flowers wait for it too.
string(CONCAT s
  "advance 2.1\nkey back\n"
  "advance 0.5\ntap ${FLOWER}\n"          # 2.6
  "tap 708 944\n"                         # the hidden next button
  "advance 0.5\nkey back\n"
  "dump bk-busy.json\n"
  "advance 5.95\n"
  "dump bk-leaving.json\n"                # 9.0833
  "advance 0.0334\n"
  "dump bk-left.json\n")
run_shaadi(barat-back "${s}" --seed 1 --scene BaratSwagat)
view(bk-busy)
expect_plays(buttonup.mp3 1)
expect_plays("next level.mp3" 0)
find(shower file flowerFall_Main1.plist)
field(v "${shower}" emitting)
expect("shower emitting" "${v}" "OFF")
expect_count(image Loadingbg.png 1)
view(bk-leaving)
expect_scene(BaratSwagat)
view(bk-left)
expect_scene(LevelScreen)
expect_host(ShowInterstitialAd 1)
