# Level 3 from the level map (its video lock already lifted in the store):
# the invitation card. The strip pages two tools at a time and stops at both
# ends; tool 4 comes round to its first design after six; five parts leave
# the next button hidden, the sixth celebrates once and pulses it into view;
# it leads on to the groom's spa.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include("${CMAKE_CURRENT_LIST_DIR}/dressup/helpers.cmake")
set(work "${OUT}/card")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/store.json" "{\"VideoLock_1\": true}\n")

# Design-frame points (the level layer is squeezed to 0.8 about y 512): the
# left and right tool of a page (213, 158.4) and (566, 158.4); strip arrows
# previous (63, 150.4) and next (701, 150.4); next button (708, 945.6).
map_to_level(script 3)
string(APPEND script "
advance 1.1
dump ${work}/0-entered.json
tap 63 150.4
advance 0.5
tap 213 158.4
advance 0.3
tap 566 158.4
advance 0.3
tap 701 150.4
advance 0.5
dump ${work}/1-page1.json
tap 213 158.4
advance 0.3
")
foreach(i RANGE 1 7)
  string(APPEND script "tap 566 158.4\nadvance 0.3\n")
endforeach()
string(APPEND script "
dump ${work}/2-tool4.json
tap 701 150.4
advance 0.5
tap 701 150.4
advance 0.5
tap 213 158.4
advance 0.3
dump ${work}/3-five.json
tap 708 945.6
advance 0.3
tap 566 158.4
advance 0.6
dump ${work}/4-done.json
tap 708 945.6
advance 7.2
dump ${work}/5-left.json
")
run_script("${work}" "${script}" --store "${work}/store.json")

load(0-entered)
expect_top(scene CardView)
expect_top(globals "3" whichLevel)
expect_top(missingAssets "[]")
expect_image(Card_Bg.png x 384 y 512 z 0 scaleY 1.27)
expect_image(Card_Use_1_Item_1.png x 392 y 607 z 1)
expect_image(Card_Use_4_Item_1.png x 404 y 615 z 3 scaleX 1.2)
expect_image(down-panel.png y -130 anchorY 0)
expect_image(Card_PanelTool_1.png x 213 y 70 scaleX 1)
expect_image(Card_PanelTool_3.png scaleX 0)
node(prev Next.png 0)
expect_fields("${prev}" x 63 y 60 opacity 150)
node(next Next.png 1)
expect_fields("${next}" x 701 y 60 opacity 255)
expect_image(setting_next.png x 708 y 1054 scaleX 0)

load(1-page1)
# The dimmed arrow at page 0 took no tap; the next one paged on.
expect_image(Card_PanelTool_1.png scaleX 0)
expect_image(Card_PanelTool_3.png scaleX 0.8)
expect_image(Card_PanelTool_4.png scaleX 0.8)
expect_fields("${prev}" opacity 255)
expect_image(Card_Use_1_Item_1.png z 1)
expect_image(Card_Use_2_Item_1.png z 3)
expect_count(file ToolCompleteParticle.plist 2)

load(2-tool4)
expect_image(Card_Use_3_Item_1.png x 481 y 473)
expect_image(Card_Use_4_Item_1.png x 404 y 615)
node(part4 Card_Use_4_Item_1.png)
field(v "${part4}" visible)
expect("part 4 visible" "${v}" "ON")
expect_count(file ToolCompleteParticle.plist 10)
expect_image(Card_PanelTool_4.png scaleX 1)

load(3-five)
expect_fields("${next}" opacity 150)
expect_fields("${prev}" opacity 255)
expect_image(Card_PanelTool_5.png scaleX 1)
expect_image(Card_PanelTool_6.png scaleX 0.8)
expect_image(Card_Use_5_Item_1.png x 402 y 829)
expect_image(setting_next.png scaleX 0 actions 0)
expect_count(file flowerFall_Main1.plist 0)

load(4-done)
# The hidden next button took no tap on the way.
expect_top(scene CardView)
expect_plays("next level.mp3" 0)
expect_image(Card_Use_6_Item_1.png x 383 y 604 z 2)
expect_count(file flowerFall_Main1.plist 1)
expect_count(file ToolCompleteParticle.plist 12)
node(nb setting_next.png)
expect_fields("${nb}" actions 1)
field(s "${nb}" scaleX)
if(s LESS 0.85)
  message(FATAL_ERROR "${stage}: the next button has not pulsed into view (scale ${s})")
endif()

load(5-left)
expect_plays("next level.mp3" 1)
string(JSON scene GET "${DUMP}" scene)
if(NOT scene STREQUAL "MenSpa")
  # A tree without the groom's spa yet falls back to the map, saying so.
  expect("scene" "${scene}" "LevelScreen")
  string(FIND "${DUMP}" "scene \\\"MenSpa\\\" is not available" at)
  if(at LESS 0)
    message(FATAL_ERROR "${stage}: left for ${scene} without a word about MenSpa")
  endif()
endif()

# A second visit: the praise pause after a tool tap keeps the back key off
# (it lasts at most 8 s); once it is over the back key leaves for the map.
# A home tap shuts out every later tap, and a new visit starts afresh.
set(work "${OUT}/card-back")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/store.json" "{\"VideoLock_1\": true}\n")
map_to_level(script 3)
string(APPEND script "
advance 1.1
tap 213 158.4
advance 0.5
key back
advance 2.5
dump ${work}/0-paused.json
advance 6
key back
advance 9.1
dump ${work}/1-map.json
")
# The map comes back at the page of the level left, so its card is the one
# in the middle.
string(APPEND script "
advance 2.1
tap 384 512
advance 8.3
advance 1.1
dump ${work}/2-again.json
tap 60 943.2
advance 0.5
tap 566 158.4
advance 0.3
tap 701 150.4
advance 0.5
dump ${work}/3-home.json
advance 7
dump ${work}/4-left.json
")
run_script("${work}" "${script}" --store "${work}/store.json")

load(0-paused)
expect_top(scene CardView)
expect_count(image Loadingbg.png 0)
expect_image(Card_Bg.png actions 1)

load(1-map)
expect_top(scene LevelScreen)

load(2-again)
expect_top(scene CardView)
node(part1 Card_Use_1_Item_1.png)
field(v "${part1}" visible)
expect("part 1 visible" "${v}" "ON")
node(part2 Card_Use_2_Item_10.png)
field(v "${part2}" visible)
expect("part 2 hidden" "${v}" "OFF")
expect_image(setting_next.png scaleX 0)

load(3-home)
expect_image(setting_Menu.png opacity 254)
expect_count(image Loadingbg.png 1)
# Neither the tool nor the arrow took its tap.
node(part2 Card_Use_2_Item_10.png)
field(v "${part2}" visible)
expect("part 2 still hidden" "${v}" "OFF")
node(next Next.png 1)
expect_fields("${next}" opacity 255 actions 0)
expect_image(Card_PanelTool_3.png scaleX 0)

load(4-left)
expect_top(scene LevelScreen)
