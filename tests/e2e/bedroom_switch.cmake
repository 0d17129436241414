# Level 17 straight in: the wall switch tapped first ends the evening at once
# (the closing picture and the celebration), the shelf then ignores the
# finger, and the home button leads back to the map.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/bedroom_switch")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Design-frame points for layer points (x, y): (x, 512 + 0.8 (y - 512)).
# The switch (159, 968); the glass (182, 62) and its pointer (256, 479).
set(script "
advance 2.5
tap 159 876.8
advance 0.1
dump ${work}/1-switched.json
drag 182 152 256 485.6 0.3
advance 0.5
dump ${work}/2-shelf-still.json
tap 60 945.6
advance 7.2
dump ${work}/3-left.json
")
run_shaadi(script "${script}" --scene BedRoom)

load(1-switched)
expect_scene(BedRoom)
node(closing image "RZ_PopUp1.png")
field(o "${closing}" opacity)
expect_num("closing picture shown" "${o}" 255)
field(z "${closing}" z)
expect_num("closing picture above all" "${z}" 15)
count(nf file "flowerFall_Main1.plist")
expect_num("celebrations" "${nf}" 1)
node(gift image "Bed_PanelGift.png")
expect_at("gift untouched" "${gift}" 229 367)

load(2-shelf-still)
node(glass image "Bed_Glass.png")
expect_at("glass stays on the shelf" "${glass}" 182 62)
node(milk image "Bed_milk.png")
field(s "${milk}" scaleY)
expect_num("milk untouched" "${s}" 1)
count(nf file "flowerFall_Main1.plist")
expect_num("no second celebration" "${nf}" 1)
get(log log)
if(log MATCHES "Level1")
  fail("a treat counted after the switch")
endif()

load(3-left)
expect_scene(LevelScreen)
get(host host)
if(NOT host MATCHES "ShowInterstitialAd")
  fail("no interstitial on leaving")
endif()
