# Level 11 from the level map: the bride's makeup. A locked earring asks for
# a video and is dismissed; seven categories leave the next button dark, the
# eighth lights it with one celebration; the next button leads into the
# bride's dress-up, which wears the choices made here.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include("${CMAKE_CURRENT_LIST_DIR}/dressup/helpers.cmake")
set(work "${OUT}/dressup_makeup")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Design-frame points (the level layer is squeezed to 0.8 about y 512).
# Thumbnails, by category: 1 (213, 186.4), 2 (501, 170.4), 3 (245, 156),
# 4 (508, 194.4), 5 (219, 194.4), 6 (504, 149.6), 7 (221, 182.4),
# 9 (527, 148); bottom next arrow (718, 222.4). Side panel items, rows
# 1 / 2 / 3: (689, 774.4) / (689, 622.4) / (689, 454.4) (blush x 679).
# Video popup dismiss button (500, 454.4). Next button (600, 945.6).
map_to_level(script 11)
string(APPEND script "
advance 1.2
dump ${work}/0-entered.json
tap 213 186.4
advance 1.1
dump ${work}/1-panel-in.json
tap 689 774.4
advance 0.5
tap 501 170.4
advance 0.9
tap 679 454.4
advance 0.5
tap 718 222.4
advance 0.5
tap 245 156
advance 0.9
tap 689 774.4
advance 0.5
tap 508 194.4
advance 0.9
tap 689 622.4
advance 0.5
tap 718 222.4
advance 0.5
tap 219 194.4
advance 0.9
tap 689 774.4
advance 0.5
tap 504 149.6
advance 0.9
tap 689 454.4
advance 0.5
tap 718 222.4
advance 0.5
dump ${work}/2-last-page.json
tap 221 182.4
advance 0.9
tap 689 622.4
advance 0.5
dump ${work}/3-locked.json
tap 500 454.4
advance 0.5
tap 689 454.4
advance 0.5
dump ${work}/4-seven.json
tap 600 945.6
advance 0.5
tap 527 148
advance 0.9
tap 689 774.4
advance 0.5
dump ${work}/5-done.json
tap 600 945.6
advance 7.2
dump ${work}/6-dressup.json
")
run_script("${work}" "${script}")

load(0-entered)
expect_top(scene MakeupView)
expect_top(globals "11" whichLevel)
expect_top(missingAssets "[]")
expect_image(MV_BG.png x 384 y 512 z 0 scaleY 1.27)
expect_image(down-panel.png y -53 scaleY 1.8)
expect_image(MV_Hair0.png x 250 y 345 z 4)
expect_image(setting_next.png x 600 y 1054 z 100 opacity 0 actions 1)
expect_image(MV_panel_tools_1.png scaleX 1)
expect_image(MV_panel_tools_2.png scaleX 1)
expect_image(MV_panel_tools_3.png scaleX 0)
node(prev Next.png 1)
expect_fields("${prev}" x 49 y 150 opacity 150)
node(sidePanel SP_panel.png)
parent(side "${sidePanel}")
expect_fields("${side}" x 1300 y 0)

load(1-panel-in)
expect_fields("${side}" x 0 y 0)
expect_image(MV_panelItem_1_1.png scaleX 1 opacity 255)
expect_image(MV_panelItem_1_2.png scaleX 1 opacity 150)
expect_image(MV_panelItem_1_4.png scaleX 0)
expect_plays("object in.mp3" 1)

load(2-last-page)
expect_image(MV_panel_tools_7.png scaleX 1)
expect_image(MV_panel_tools_9.png scaleX 1)
expect_image(MV_panel_tools_1.png scaleX 0)
node(next Next.png 0)
expect_fields("${next}" x 718 opacity 150)
node(prev Next.png 1)
expect_fields("${prev}" x 49 opacity 255)
expect_image(MV_Hair1.png z 4)
expect_top(globals "1" WhichHairTouch)
expect_top(globals "3" WhichBlushTouch)
expect_top(globals "1" WhichEyeShadowTouch)
expect_top(globals "2" WhichEyeLashTouch)
expect_top(globals "1" WhichLipstickTouch)
expect_top(globals "3" WhichEyeBallTouch)
expect_count(file ToolCompleteParticle.plist 7)

load(3-locked)
node(panel Videopoup.png)
parent(popup "${panel}")
expect_fields("${popup}" scaleX 1 z 20)
expect_image(MV_panelItem_7_2.png opacity 255)

load(4-seven)
node(panel Videopoup.png)
parent(popup "${panel}")
expect_fields("${popup}" scaleX 0)
expect_top(store "" VideoLock_10)
expect_image(MV_Earing3.png z 4)
expect_top(globals "3" WhichEaringTouch)
expect_image(setting_next.png opacity 0)
expect_count(file flowerFall_Main1.plist 0)

load(5-done)
# The early tap on the dark next button went nowhere.
expect_top(scene MakeupView)
expect_plays("next level.mp3" 0)
node(bindi MV_Bindi1.png)
field(v "${bindi}" visible)
expect("bindi visible" "${v}" "ON")
expect_top(globals "1" WhichBindiTouch)
expect_image(setting_next.png opacity 255 actions 1)
expect_count(file flowerFall_Main1.plist 1)

load(6-dressup)
expect_top(scene DressupView)
expect_top(globals "12" whichLevel)
expect_plays("next level.mp3" 1)
foreach(image MV_Hair1.png MV_UseItem_2_3.png MV_UseItem_3_1.png MV_UseItem_4_2.png
        MV_UseItem_5_1.png MV_EyeBallUsed3.png MV_Earing3.png MV_Bindi1.png)
  node(n "${image}")
  field(v "${n}" visible)
  expect("${image} visible" "${v}" "ON")
endforeach()
expect_image(GDV_Dress0.png x 384 y 470)
