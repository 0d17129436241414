# Level 6 from the level map (its video lock already lifted in the store):
# the groom's dress-up. Parts 2 and 3 alone leave the next button dark; a
# locked part-1 item asks for a video and is dismissed; the closed side
# panel takes no taps where it was; part 1 completes the scene once, and
# the next button leads on to the hand mehandi.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include("${CMAKE_CURRENT_LIST_DIR}/dressup/helpers.cmake")
set(work "${OUT}/dressup_groom")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/store.json" "{\"VideoLock_2\": true}\n")

# Design-frame points (the level layer is squeezed to 0.8 about y 512).
# Thumbnails of parts 1, 2, 3: (140, 118.4), (389, 122.4), (657, 128).
# Side panel items, rows 1 / 2 / 3: (60, 760.8) / (60, 598.4) / (60, 430.4);
# side next arrow (70, 310.4); close button (171, 878.4). Popup dismiss
# button (500, 454.4). Next button (700, 977.6).
map_to_level(script 6)
string(APPEND script "
advance 2.1
dump ${work}/0-entered.json
tap 389 122.4
advance 1.1
tap 60 760.8
advance 0.5
tap 657 128
advance 0.9
tap 60 430.4
advance 0.5
dump ${work}/1-two-parts.json
tap 700 977.6
advance 0.5
tap 140 118.4
advance 0.9
tap 60 598.4
advance 0.5
dump ${work}/2-locked.json
tap 500 454.4
advance 0.5
tap 171 878.4
advance 0.6
tap 60 760.8
advance 0.5
dump ${work}/3-closed.json
tap 140 118.4
advance 1.1
tap 70 310.4
advance 0.9
tap 60 598.4
advance 0.5
dump ${work}/4-done.json
tap 700 977.6
advance 7.2
dump ${work}/5-left.json
")
run_script("${work}" "${script}" --store "${work}/store.json")

load(0-entered)
expect_top(scene MenDressup)
expect_top(globals "6" whichLevel)
expect_top(missingAssets "[]")
expect_image(MD_Bg.png x 384 y 512 z 0 scaleY 1.27)
expect_image(MDV_Panel1_UI0.png x 335 y 505 z 3 opacity 255)
expect_image(MD_Face.png x 333 y 875 z 2)
expect_image(SV_Character4.png x 331 y 895 z 3)
node(part1 MDV_Panel1_UI0.png)
parent(character "${part1}")
expect_fields("${character}" x 50 y 0 scaleX 1.2)
expect_image(setting_next.png x 700 y 1094 z 10 opacity 0 actions 1)
expect_image(setting_Menu.png x 70 y 1094 z 100)
expect_image(MDV_Panel_item_1.png x 140 y 20 scaleX 1)
expect_image(MDV_Panel1_Thumb2.png opacity 150)
node(thumb MDV_Panel_item_1.png)
parent(strip "${thumb}")
node(sidePanel SP_panel.png)
parent(side "${sidePanel}")
expect_fields("${side}" x 1300 y 0)

load(1-two-parts)
expect_image(MDV_Panel2_UI1.png x 334 y 705 opacity 254)
expect_image(MDV_Panel3_UI3.png x 335 y 975 opacity 254)
expect_image(MDV_Panel1_UI0.png opacity 255)
expect_image(setting_next.png opacity 0)
expect_count(file flowerFall_Main1.plist 0)
expect_count(file ToolCompleteParticle.plist 2)

load(2-locked)
# The dark next button took no tap on the way.
expect_top(scene MenDressup)
expect_plays("next level.mp3" 0)
node(panel Videopoup.png)
parent(popup "${panel}")
expect_fields("${popup}" scaleX 1 z 20)
expect_image(MDV_Panel1_Thumb2.png opacity 150)

load(3-closed)
node(panel Videopoup.png)
parent(popup "${panel}")
expect_fields("${popup}" scaleX 0)
expect_fields("${side}" x -500)
expect_fields("${strip}" x 0 y 0)
expect_count(file ToolCompleteParticle.plist 2)
expect_top(store "" VideoLock_6)

load(4-done)
expect_image(MDV_Panel1_UI5.png x 335 y 505 opacity 254)
expect_image(setting_next.png opacity 255 actions 1)
expect_count(file flowerFall_Main1.plist 1)
expect_count(file ToolCompleteParticle.plist 3)
expect_top(globals "0" WhichDressTouch)

load(5-left)
expect_plays("next level.mp3" 1)
string(JSON scene GET "${DUMP}" scene)
if(NOT scene STREQUAL "HandMehandi")
  # A tree without the hand mehandi yet falls back to the map, saying so.
  expect("scene" "${scene}" "LevelScreen")
  string(FIND "${DUMP}" "scene \\\"HandMehandi\\\" is not available" at)
  if(at LESS 0)
    message(FATAL_ERROR "${stage}: left for ${scene} without a word about HandMehandi")
  endif()
endif()
