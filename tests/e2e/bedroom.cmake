# Level 17 from the level map: milk, gift and chocolate brought to the
# pointer, the curtains close after the second treat, the next button never
# shows, and the back key leads back to the map.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/bedroom")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# The pointer's picture changes as it animates.
function(pointer out)
  set(all "")
  foreach(i 1 2 3)
    nodes(found image "Indication${i}.png")
    list(APPEND all ${found})
  endforeach()
  list(LENGTH all n)
  if(NOT n EQUAL 1)
    fail("${n} pointers")
  endif()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# --- the run -------------------------------------------------------------------
# Level 17 is opened by a rewarded video; the store carries the unlock.
file(WRITE "${work}/store.json" "{\"VideoLock_5\": true}\n")

# Design-frame points for layer points (x, y): (x, 512 + 0.8 (y - 512)).
# glass (182, 62) to its pointer (256, 479); the gift (229, 367) and the
# chocolate (524, 23) ride 100 above the finger, so the finger ends 100
# below their pointers (516, 374) and (499, 448).
map_to_card(script 17)
string(APPEND script "
tap 384 512
advance 11
# about 2.8 s into the scene: touch is live
dump ${work}/1-entered.json
drag 182 152 256 485.6 0.3
advance 2.5
dump ${work}/2-milk.json
drag 229 396 516 321.6 0.3
advance 2.2
dump ${work}/3-gift.json
drag 524 120.8 499 380.8 0.3
advance 2.0
dump ${work}/4-ending.json
tap 708 945.6
advance 1
dump ${work}/5-no-next.json
key back
advance 7.2
dump ${work}/6-left.json
")
run_shaadi(script "${script}" --scene LevelScreen --store "${work}/store.json")

# --- the stages ------------------------------------------------------------------
load(1-entered)
expect_scene(BedRoom)
expect_level(17)
# The bedroom's own order of advertisement calls, last in the host log.
entries(calls host method)
list(LENGTH calls n)
math(EXPR first "${n} - 3")
list(SUBLIST calls ${first} 3 calls)
expect("build's host calls" "${calls}" "hide_banner_rect;showAd;loadInterstitialAd")
node(bg image "Bed_bg.png")
field(s "${bg}" scaleY)
expect_num("background scale" "${s}" 1.3)
node(gift image "Bed_PanelGift.png")
pointer(p)
expect_at("pointer on the gift" "${p}" 229 407)
node(left image "Bed_Curtain1.png")
node(right image "Bed_Curtain2.png")
expect_at("left curtain open" "${left}" -130 561)
expect_at("right curtain open" "${right}" 1268 561)
node(congrats image "Bed_congratulation.png")
field(s "${congrats}" scaleX)
expect_num("congratulation hidden" "${s}" 0)
node(next image "setting_next.png")

load(2-milk)
node(milk image "Bed_milk.png")
field(s "${milk}" scaleY)
expect_num("milk drunk" "${s}" 0)
node(glass image "Bed_Glass.png")
expect_at("glass back on the shelf" "${glass}" 182 62)
pointer(p)
expect_at("pointer back on the gift" "${p}" 229 407)
expect_log("Level1")

load(3-gift)
expect_at("gift given" "${gift}" 507 345)
field(o "${gift}" opacity)
expect_num("gift faded" "${o}" 0)
pointer(p)
expect_at("pointer parked" "${p}" 100000 100000)

load(4-ending)
expect_log("Level2")
expect_at("left curtain closed" "${left}" 190 561)
expect_at("right curtain closed" "${right}" 575 561)
field(o "${congrats}" opacity)
expect_num("congratulation shown" "${o}" 255)
field(a "${congrats}" actions)
expect_num("congratulation pulsing" "${a}" 1)
count(nf file "flowerFall_Main1.plist")
expect_num("celebrations" "${nf}" 1)

load(5-no-next)
field(s "${next}" scaleX)
expect_num("next button never shows" "${s}" 0)
field(a "${next}" actions)
expect_num("next button idle" "${a}" 0)
get(audio audio)
if(audio MATCHES "next level.mp3")
  fail("the hidden next button took a tap")
endif()

load(6-left)
expect_scene(LevelScreen)
