# Level 13 from the level map: the decoration alone never completes, the
# sixth tap comes round to design 1, the car completes it once, later taps
# still cycle, and the next button leads on to the baraat welcome.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/car")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- the run -------------------------------------------------------------------
# Design-frame points (the level layer is squeezed to 0.8 about y 512): car
# thumbnail (646, 802.4), decoration thumbnail (115, 802.4), next button
# (709, 894.4). The scene is built 8.2 s after its card is tapped and takes
# touches 2 s later.
map_to_card(script 13)
string(APPEND script "
dump ${work}/0-map.json
tap 384 512
advance 10.4
dump ${work}/1-entered.json
")
foreach(i RANGE 1 6)
  string(APPEND script "tap 115 802.4\nadvance 0.1\n")
endforeach()
string(APPEND script "
advance 0.5
dump ${work}/2-decoration-only.json
tap 646 802.4
advance 0.1
dump ${work}/3-done.json
tap 646 802.4
advance 0.1
tap 115 802.4
advance 0.5
dump ${work}/4-still-cycling.json
tap 709 894.4
advance 7.2
dump ${work}/5-left.json
")
run_shaadi(script "${script}" --scene LevelScreen)

# --- the stages ------------------------------------------------------------------
load(0-map)
expect_scene(LevelScreen)

load(1-entered)
get(entered time)
expect_scene(CarView)
expect_level(13)
nodes(bg image "Car_BG.png")
expect_fields("${bg}" x 384 y 512 z 0 scaleY 1.27)
nodes(t "image" "Car_PanelThumb1.png")
expect_fields("${t}" x 646 y 875 z 6 scaleX 1)
nodes(t "image" "Car_PanelThumb2.png")
expect_fields("${t}" x 115 y 875 z 6 scaleX 1)
nodes(car image "Car_UseCar0.png")
expect_fields("${car}" x 391 y 201 z 1 opacity 255)
field(v "${car}" visible)
expect("car visible" "${v}" "ON")
parent(carLayer "${car}")
expect_fields("${carLayer}" x 0 y -130 z 5)
nodes(deco image "Car_Decoration4.png")
expect_fields("${deco}" x 394 y 226 z 1)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "OFF")
nodes(girls image "Car_Girls1.png")
if(NOT girls)
  nodes(girls image "Car_Girls2.png")
endif()
expect_fields("${girls}" x 415 y 401 z 0 actions 1)
nodes(home image "setting_Menu.png")
expect_fields("${home}" x 53 y 990 z 10 scaleX 1)
nodes(next image "setting_next.png")
expect_fields("${next}" x 709 y 990 z 10 scaleX 1 opacity 0 actions 0)

load(2-decoration-only)
count(n image "Car_Decoration1.png")
expect_num("decoration 1 after six taps" "${n}" 1)
nodes(deco image "Car_Decoration1.png")
expect_fields("${deco}" opacity 254)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "ON")
nodes(car image "Car_UseCar0.png")
expect_fields("${car}" opacity 255)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 0)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 6)
nodes(next image "setting_next.png")
expect_fields("${next}" opacity 0 actions 0)

load(3-done)
nodes(car image "Car_UseCar1.png")
expect_fields("${car}" opacity 254)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 1)
nodes(next image "setting_next.png")
expect_fields("${next}" opacity 255 actions 1)
# Every thumbnail tap sparkles; the completing one twice at once.
entries(sparks audio t WHERE file sparkle.mp3 FROM ${entered})
list(LENGTH sparks n)
expect_num("sparkles heard" "${n}" 8)
list(GET sparks 6 a)
list(GET sparks 7 b)
expect_near("celebration with the car's sparkle" "${b}" "${a}" 0)
entries(taps audio t WHERE file buttonup.mp3 FROM ${entered})
expect("thumbnails tap silently" "${taps}" "")

load(4-still-cycling)
get(left time)  # the next tap comes in the frame after this dump
count(n image "Car_UseCar2.png")
expect_num("car 2" "${n}" 1)
count(n image "Car_Decoration2.png")
expect_num("decoration 2" "${n}" 1)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 1)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 9)

load(5-left)
entries(calls audio file FROM ${left} TO ${left})
expect("next tap sounds" "${calls}" "next level.mp3;buttonup.mp3")
expect_scene(BaratSwagat)
expect_level(14)
