# Level 16 from the level map: the opening zoom, the car driving off, the
# next button out of reach until the finale, then on to the bedroom.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/bidaai")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- the run -------------------------------------------------------------------
# The level starts 8.2 s after its card is tapped (0.2 + 7.5 s of progress,
# 0.5 s more); the times in the comments are the scene's own.
map_to_card(script 16)
string(APPEND script "
tap 384 512
advance 9.0
dump ${work}/1-zooming.json
advance 4.0
# about 4.8 s: the car is on its way; the next button is not there yet
tap 708 945.6
advance 0.1
dump ${work}/2-car-leaving.json
advance 4.0
# about 8.9 s: the finale
dump ${work}/3-finale.json
tap 708 945.6
advance 7.2
dump ${work}/4-left.json
")
run_shaadi(script "${script}" --scene LevelScreen)

# --- the stages ------------------------------------------------------------------
load(1-zooming)
expect_scene(Bidaai)
expect_level(16)
field(sx "tree|children|0" scaleX)
if(NOT (sx GREATER 1.0 AND sx LESS 2.0))
  fail("opening zoom: layer scale ${sx}")
endif()
node(bg image "bidai_bg.png")
field(s "${bg}" scaleY)
expect_num("background tall-screen scale" "${s}" 1.27)
node(car image "bidaai_Car.png")
field(x "${car}" x)
expect_num("car waiting" "${x}" 505)
node(next image "setting_next.png")
field(s "${next}" scaleX)
expect_num("next button hidden" "${s}" 0)

load(2-car-leaving)
field(sx "tree|children|0" scaleX)
field(sy "tree|children|0" scaleY)
expect_num("zoom ends at full width" "${sx}" 1.0)
expect_num("zoom ends squeezed" "${sy}" 0.8)
field(x "${car}" x)
if(NOT (x LESS 505 AND x GREATER -1505))
  fail("car not on its way: x ${x}")
endif()
field(s "${next}" scaleX)
expect_num("next button still hidden" "${s}" 0)
get(audio audio)
if(audio MATCHES "next level.mp3")
  fail("the hidden next button took a tap")
endif()
nodes(tagged tag 1)
expect("no loading overlay" "${tagged}" "")
nodes(flowers file "flowerFall_Main1.plist")
expect("no finale yet" "${flowers}" "")

load(3-finale)
field(x "${car}" x)
expect_num("car gone" "${x}" -1505)
count(nf file "flowerFall_Main1.plist")
expect_num("celebrations" "${nf}" 1)
expect_pulsing("${next}" 0.85)

load(4-left)
expect_scene(BedRoom)
get(host host)
if(NOT host MATCHES "ShowInterstitialAd")
  fail("no interstitial on leaving")
endif()
