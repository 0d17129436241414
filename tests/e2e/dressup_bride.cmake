# Level 12 from the level map on a fresh run: the bride in her default face
# and first dress; the column of categories makes way for the side panel
# and comes back by the close button; the locked dresses open the video
# popup and its watch button unlocks them; five categories leave the next
# button hidden, the sixth pulses it into view, and it leads to the car.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include("${CMAKE_CURRENT_LIST_DIR}/dressup/helpers.cmake")
set(work "${OUT}/dressup_bride")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Design-frame points (the level layer is squeezed to 0.8 about y 512).
# Column thumbnails, top to bottom (categories 1-3, then 4-6 on the second
# page): (64, 776.8), (64, 607.2), (64, 426.4); column next arrow
# (62, 334.4). Side panel items, rows 1 / 2 / 3: (64, 792.8) / (64, 607.2)
# / (64, 426.4) (blush x 24); side next arrow (62, 270.4); close button
# (161, 888). Popup watch button (240, 454.4). Next button (668, 945.6).
map_to_level(script 12)
string(APPEND script "
advance 2.1
dump ${work}/0-entered.json
tap 64 776.8
advance 1.1
dump ${work}/1-side-in.json
tap 64 792.8
advance 0.5
tap 161 888
advance 0.6
dump ${work}/2-column-back.json
tap 64 607.2
advance 1.1
tap 64 607.2
advance 0.5
dump ${work}/3-locked.json
tap 240 454.4
advance 0.5
dump ${work}/4-unlocked.json
tap 64 607.2
advance 0.5
tap 161 888
advance 0.6
tap 64 426.4
advance 1.1
tap 64 426.4
advance 0.5
tap 161 888
advance 0.6
tap 62 334.4
advance 0.5
tap 64 776.8
advance 1.1
tap 62 270.4
advance 0.9
tap 64 792.8
advance 0.5
tap 161 888
advance 0.6
tap 64 607.2
advance 1.1
tap 24 792.8
advance 0.5
tap 161 888
advance 0.6
dump ${work}/5-five.json
tap 64 426.4
advance 1.1
tap 64 607.2
advance 1.5
dump ${work}/6-done.json
tap 668 945.6
advance 7.2
dump ${work}/7-left.json
")
run_script("${work}" "${script}")

load(0-entered)
expect_top(scene DressupView)
expect_top(globals "12" whichLevel)
expect_top(missingAssets "[]")
expect_image(DV_bg.png x 384 y 512 z 0 scaleY 1.27)
expect_image(GDV_Dress0.png x 384 y 470)
expect_image(MV_Hair0.png x 250 y 345 z 4)
expect_image(MV_UseItem_4_0.png opacity 255)
expect_image(MV_EyeBallUsed0.png z 3)
expect_image(SV_Character41.png x 257 y 625 z 5)
expect_image(MV_CharacterBody.png x 245 y 622 z 2)
node(hair MV_Hair0.png)
parent(face "${hair}")
expect_fields("${face}" x 35 y 360 scaleX 0.3)
node(dress GDV_Dress0.png)
parent(outer "${dress}")
expect_fields("${outer}" x 0 y 0 scaleX 1.2)
foreach(image MV_UseItem_5_2.png MV_UseItem_2_8.png MV_Earing1.png MV_Bindi1.png MV_UseItem_3_1.png)
  node(n "${image}")
  field(v "${n}" visible)
  expect("${image} visible" "${v}" "OFF")
endforeach()
expect_image(setting_next.png x 668 y 1054 z 100 scaleX 0 actions 0)
node(thumb MV_panel_tools_1.png)
parent(column "${thumb}")
expect_fields("${column}" x 0 y 0)
node(sidePanel SP_panel.png)
parent(side "${sidePanel}")
expect_fields("${side}" x 1300 y 0)
expect_image(GDV_SidePanel2_Item2.png opacity 150)

load(1-side-in)
expect_fields("${side}" x 0)
expect_fields("${column}" x -500)
expect_plays("object in.mp3" 2)
expect_image(MV_panelItem_1_1.png scaleX 1)

load(2-column-back)
expect_fields("${side}" x -500)
expect_fields("${column}" x 0)
expect_image(MV_Hair1.png z 4)
expect_top(globals "1" WhichHairTouch)
expect_plays("object in.mp3" 4)

load(3-locked)
node(panel Videopoup.png)
parent(popup "${panel}")
expect_fields("${popup}" scaleX 1 z 20)
expect_image(GDV_SidePanel2_Item2.png opacity 255)
expect_image(GDV_Dress0.png x 384)

load(4-unlocked)
expect_fields("${popup}" scaleX 0)
expect_top(store "ON" VideoLock_11)
expect_top(store "OFF" isVideoCompleted)
string(JSON n LENGTH "${DUMP}" host)
math(EXPR last "${n} - 1")
set(asked 0)
foreach(i RANGE ${last})
  string(JSON m GET "${DUMP}" host ${i} method)
  if(m STREQUAL "ShowRewardedVideo")
    set(asked 1)
  endif()
endforeach()
expect("the host was asked for the video" "${asked}" "1")
expect_image(GDV_SidePanel2_Item4.png opacity 255)

load(5-five)
expect_image(GDV_Dress2.png x 384 y 470)
expect_image(MV_Earing3.png z 4)
expect_image(MV_Bindi4.png z 4)
expect_image(MV_UseItem_2_1.png z 3)
expect_top(globals "2" WhichDressTouch)
expect_top(globals "3" WhichEaringTouch)
expect_top(globals "4" WhichBindiTouch)
expect_top(globals "1" WhichBlushTouch)
expect_image(setting_next.png scaleX 0 actions 0)
expect_count(file flowerFall_Main1.plist 0)

load(6-done)
expect_image(MV_UseItem_5_2.png z 3)
expect_top(globals "2" WhichLipstickTouch)
expect_count(file flowerFall_Main1.plist 1)
node(next setting_next.png)
expect_fields("${next}" actions 1)
field(s "${next}" scaleX)
if(s LESS 1.0)
  message(FATAL_ERROR "${stage}: the next button has not pulsed into view (scale ${s})")
endif()

load(7-left)
expect_top(scene CarView)
expect_top(globals "13" whichLevel)
expect_plays("next level.mp3" 1)
