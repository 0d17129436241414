# Level 15 from the level map: the ceremony plays, both pens sign, the
# celebration comes and the next button leads on to the bidaai.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/nikah")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- the run -------------------------------------------------------------------
# Level 15 is opened by a rewarded video; the store carries the unlock.
file(WRITE "${work}/store.json" "{\"VideoLock_4\": true}\n")

# Design-frame points: the level layer is squeezed to 0.8 about y 512. Touch
# stays off for 6 s after each signature, so the next button is tapped after
# that.
map_to_card(script 15)
string(APPEND script "
dump ${work}/0-map.json
tap 384 512
advance 10
dump ${work}/1-entered.json
advance 26.5
dump ${work}/2-certificate.json
drag 295 382.4 124 395.2 0.3
advance 6.2
dump ${work}/3-first-signed.json
drag 669 382.4 518 395.2 0.3
advance 3.5
dump ${work}/4-done.json
advance 3.0
tap 708 945.6
advance 7.2
dump ${work}/5-left.json
")
run_shaadi(script "${script}" --scene LevelScreen --store "${work}/store.json")

# --- the stages ------------------------------------------------------------------
load(0-map)
expect_scene(LevelScreen)

load(1-entered)
expect_scene(Nikah)
expect_level(15)
node(certi image "Nikah_Certi.png")
parent(signLayer "${certi}")
field(s "${signLayer}" scaleX)
expect_num("sign layer closed" "${s}" 0)
foreach(img Nikah_Popup0.png Nikah_Popup1.png setting_next.png)
  node(n image "${img}")
  field(s "${n}" scaleX)
  expect_num("${img} hidden" "${s}" 0)
endforeach()
foreach(img Nikah_Bg1.png Certi_bg.png)
  node(n image "${img}")
  field(s "${n}" scaleY)
  expect_num("${img} tall-screen scale" "${s}" 1.27)
endforeach()
# The frame's own background is parked out of play; the ceremony layer's
# backgrounds are the ones on screen.
nodes(bgs image "Nikah_Bg2.png")
set(parked 0)
foreach(n IN LISTS bgs)
  field(x "${n}" x)
  field(z "${n}" z)
  if(x EQUAL 100000 AND z EQUAL 1)
    math(EXPR parked "${parked} + 1")
  endif()
endforeach()
expect_num("parked frame backgrounds" "${parked}" 1)

load(2-certificate)
field(s "${signLayer}" scaleX)
expect_num("sign layer open" "${s}" 1.0)
# The six questions and answers, in order.
entries(voices audio file WHERE op effect.play)
list(FILTER voices INCLUDE REGEX "nikah|Yes")
set(brideQ "Are you want to do nikah with zuvan kelo.mp3")
set(groomQ "Are You Want to do nikah with mirel kelo.mp3")
set(want "${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3")
list(APPEND want "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3)
expect("voices" "${voices}" "${want}")

load(3-first-signed)
node(sign1 image "Nikah_Sign1.png")
field(s "${sign1}" scaleX)
expect_num("signature 1 drawn" "${s}" 1.0)
node(sign2 image "Nikah_Sign2.png")
field(s "${sign2}" scaleX)
expect_num("signature 2 not yet" "${s}" 0)
nodes(pens image "Nikah_Certipen.png")
list(GET pens 0 pen1)
list(GET pens 1 pen2)
field(x "${pen1}" x)
expect_num("pen 1 out of sight" "${x}" 100000.0)
field(x "${pen2}" x)
expect_num("pen 2 at home" "${x}" 669.0)
nodes(flowers file "flowerFall_Main1.plist")
expect("no celebration after one signature" "${flowers}" "")

load(4-done)
foreach(sign ${sign1} ${sign2})
  field(s "${sign}" scaleX)
  expect_num("signature drawn" "${s}" 1.0)
endforeach()
count(nf file "flowerFall_Main1.plist")
expect_num("celebrations" "${nf}" 1)
node(next image "setting_next.png")
expect_pulsing("${next}" 0.85)

load(5-left)
expect_scene(Bidaai)
get(host host)
if(NOT host MATCHES "ShowInterstitialAd")
  fail("no interstitial on leaving")
endif()
