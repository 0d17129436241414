# The last three levels checked stage by stage against their stated
# behaviour: the nikah (voice chain, answer popups, certificate, pens,
# signatures, leaving), the bidaai (opening zoom, car, finale, leaving) and
# the bedroom (shelf treats, pointer, ending, wall switch, leaving).
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/accept_nikahbed")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Every level layer is squeezed to 0.8 about y 512, so a layer point (x, y)
# is the design-frame point (x, 512 + 0.8 (y - 512)); the scripts below use
# design-frame points and the comments the layer points they stand for.

# --- helpers -------------------------------------------------------------------

function(expect_between what got lo hi)
  if(got STREQUAL "" OR got LESS lo OR got GREATER hi)
    fail("${what}: got '${got}', want ${lo}..${hi}")
  endif()
endfunction()

# nth_node(<out> <image> <n>): the nth (0-based) node showing <image>.
function(nth_node out image n)
  nodes(found image "${image}")
  list(LENGTH found len)
  if(NOT n LESS len)
    fail("no node ${n} with image ${image}")
  endif()
  list(GET found ${n} p)
  set(${out} "${p}" PARENT_SCOPE)
endfunction()

# expect_image(<image> <key> <value> [<key> <value>...]): numeric fields of
# the first node showing <image>.
function(expect_image image)
  node(n image "${image}")
  expect_fields("${n}" ${ARGN})
endfunction()

function(expect_count what key value want)
  count(n "${key}" "${value}")
  expect_num("${what}" "${n}" "${want}")
endfunction()

# expect_no_log(<line>)
function(expect_no_log line)
  string(JSON log GET "${DUMP}" log)
  string(FIND "${log}" "\"${line}\"" at)
  if(NOT at EQUAL -1)
    fail("unexpected log line '${line}'")
  endif()
endfunction()

# plays(<out> <file>): how many times the effect was started.
function(plays out file)
  entries(files audio file WHERE op effect.play)
  list(FILTER files INCLUDE REGEX "^${file}$")
  list(LENGTH files n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# =================================================================================
# Nikah: the ceremony, the certificate and the way out by the next button.
# =================================================================================
# Pen homes (295, 350) and (669, 350) -> (295, 382.4), (669, 382.4). A finger
# at layer (124, 400) / (518, 400) -> (124, 422.4) / (518, 422.4) holds the pen
# at 60 below it, across the (still zero-wide) signature line.
set(script "
dump ${work}/n0.json
advance 4.0
dump ${work}/n1.json
advance 0.7
dump ${work}/n2.json
advance 1.4
dump ${work}/n3.json
advance 6.7
dump ${work}/n4.json
advance 3.7
dump ${work}/n5.json
advance 2.5
# 19.0: the closed certificate's pen takes no finger
down 295 382.4
move 200 382.4
up 200 382.4
advance 1.0
dump ${work}/n6.json
advance 5.6
dump ${work}/n7.json
advance 0.4
dump ${work}/n8.json
# 26.0: pen 2 over signature 1 signs nothing and glides home when the
# touch is cancelled
down 669 382.4
move 124 422.4
dump ${work}/n9.json
cancel
advance 0.05
dump ${work}/n10.json
advance 0.1
dump ${work}/n11.json
# 26.15: pen 1 taken (its pulse stops) and laid on its line
down 295 382.4
dump ${work}/n12.json
move 124 422.4
up 124 422.4
advance 0.5
# touch is off: pen 2 cannot be taken
down 669 382.4
move 518 422.4
up 518 422.4
advance 0.45
dump ${work}/n13.json
advance 0.55
dump ${work}/n14.json
advance 0.55
dump ${work}/n15.json
advance 1.1
dump ${work}/n16.json
advance 0.1
dump ${work}/n17.json
advance 2.5
# 31.9, 5.75 s after the first signature: still off
down 669 382.4
move 518 422.4
up 518 422.4
advance 0.3
# 32.2: pen 2 signs
down 669 382.4
move 518 422.4
up 518 422.4
advance 3.15
dump ${work}/n18.json
advance 0.1
dump ${work}/n19.json
advance 2.8
tap 708 945.6
advance 6.9
dump ${work}/n20.json
advance 0.2
dump ${work}/n21.json
")
run_shaadi(nikah "${script}" --seed 1 --scene Nikah)

set(brideQ "Are you want to do nikah with zuvan kelo.mp3")
set(groomQ "Are You Want to do nikah with mirel kelo.mp3")

load(n0)
expect_scene(Nikah)
expect_level(15)
node(bg1 image Nikah_Bg1.png)
parent(ceremony "${bg1}")
parent(layer "${ceremony}")
expect_fields("${layer}" scaleX 1 scaleY 0.8)
# The ceremony layer, the empty delay layer, then the sign layer.
expect("ceremony layer first" "${ceremony}" "${layer}|children|0")
set(delayLayer "${layer}|children|1")
field(t "${delayLayer}" type)
expect("delay layer" "${t}" "Layer")
string(REPLACE "|" ";" keys "${delayLayer}")
string(JSON nk ERROR_VARIABLE err LENGTH "${DUMP}" ${keys} children)
if(NOT err AND nk GREATER 0)
  fail("the delay layer holds nodes")
endif()
node(certi image Nikah_Certi.png)
parent(signLayer "${certi}")
expect_fields("${signLayer}" scaleX 0 scaleY 0 z 1 x 0 y 0)
# Ceremony sprites: position, z, scale, anchor.
foreach(row
    "Nikah_Bg1.png;384;512;1;1;1.27;0.5;0.5"
    "Nikah_1_1Character.png;269;207;1;1;1;0.5;0.5"
    "Nikah_2_1Character.png;585;619;1;1;1;0.5;0.5"
    "Nikah_Popup0.png;494;231;2;0;0;0.2;0"
    "Nikah_Popup1.png;393;721;2;0;0;0.8;0"
    "Certi_bg.png;384;512;0;1;1.27;0.5;0.5"
    "Nikah_Certi.png;384;512;0;1;1;0.5;0.5"
    "Nikah_Sign1.png;124;338;0;0;1;0;0.5"
    "Nikah_Sign2.png;518;338;0;0;1;0;0.5")
  list(GET row 0 img)
  list(SUBLIST row 1 -1 v)
  list(GET v 0 x)
  list(GET v 1 y)
  list(GET v 2 z)
  list(GET v 3 sx)
  list(GET v 4 sy)
  list(GET v 5 ax)
  list(GET v 6 ay)
  expect_image(${img} x ${x} y ${y} z ${z} scaleX ${sx} scaleY ${sy} anchorX ${ax} anchorY ${ay})
endforeach()
# The visible Nikah_Bg2 is the ceremony layer's; the frame's copy is parked.
nth_node(bg2 Nikah_Bg2.png 0)
expect_fields("${bg2}" x 384 y 512 z 1 scaleY 1.27 tag -1)
nth_node(frameBg Nikah_Bg2.png 1)
expect_fields("${frameBg}" x 100000 y 100000 z 1)
foreach(img Nikah_1_1Character.png Nikah_2_1Character.png)
  expect_image(${img} actions 1)
endforeach()
nth_node(pen1 Nikah_Certipen.png 0)
nth_node(pen2 Nikah_Certipen.png 1)
expect_fields("${pen1}" x 295 y 350 actions 1)
expect_fields("${pen2}" x 669 y 350 actions 0 scaleX 1)
expect_image(setting_Menu.png x 60 y 1054 z 100 scaleX 1)
expect_image(setting_next.png x 708 y 1054 z 100 scaleX 0)
expect_image(Setting_Camera.png x 100000 y 100000 z 100)
node(band "color;0" 0)
expect_fields("${band}" x 0 y 1154 z 100)
entries(calls host method)
list(SUBLIST calls 1 3 calls)
expect("build's host calls" "${calls}" "loadInterstitialAd;hide_banner_rect;showAd")

load(n1) # 4.0: the bride's first yes is popping
node(pop0 image Nikah_Popup0.png)
field(s "${pop0}" scaleX)
expect_between("popup 0 growing" "${s}" 0.9 1.1)
expect_fields("${pop0}" actions 1)
expect_fields("${bg1}" tag -1)
expect_fields("${bg2}" actions 1)

load(n2) # 4.7: held at full size; the answer not yet counted
expect_fields("${pop0}" scaleX 1 actions 1)
# Pen 1's 0.4-s pulse is 0.1 s into its way down from 1.1.
field(s "${pen1}" scaleX)
expect_between("pen 1 pulse" "${s}" 1.04 1.06)
expect_fields("${bg1}" tag -1)

load(n3) # 6.1: shrunk away; one answer counted
expect_fields("${pop0}" scaleX 0 actions 0)
expect_fields("${bg1}" tag 1)

load(n4) # 12.8: three answers; the pause runs on the delay layer
expect_fields("${bg1}" tag 2)
expect_fields("${bg2}" tag -1 actions 0)
expect_fields("${delayLayer}" actions 1)

load(n5) # 16.5: the groom's first yes
node(pop1 image Nikah_Popup1.png)
field(s "${pop1}" scaleX)
expect_between("popup 1 growing" "${s}" 0.9 1.1)
expect_fields("${pop1}" actions 1)
expect_fields("${bg2}" tag -1)

load(n6) # 20.0
expect_fields("${bg2}" tag 1)
expect_fields("${pop1}" scaleX 0 actions 0)
expect_fields("${pen1}" x 295 y 350 actions 1)

load(n7) # 25.6: just before the certificate opens
expect_fields("${bg2}" tag 2)
expect_fields("${signLayer}" scaleX 0 actions 0)

load(n8) # 26.0
expect_fields("${signLayer}" scaleX 1 scaleY 1 actions 0)

load(n9) # pen 2 dragged over the other line
expect_fields("${pen2}" x 124 y 340 actions 0)
expect_image(Nikah_Sign1.png scaleX 0 actions 0)

load(n10) # cancelled: gliding home
expect_fields("${pen2}" actions 1)
field(x "${pen2}" x)
expect_between("pen 2 gliding" "${x}" 125 668)

load(n11)
expect_fields("${pen2}" x 669 y 350 actions 0)

load(n12) # pen 1 taken: pulse stopped at scale 1
expect_fields("${pen1}" x 295 y 350 scaleX 1 actions 0)

load(n13) # first signature + 0.95 s
expect_fields("${pen1}" x 124 y 388)
expect_image(Nikah_Sign1.png scaleX 0 actions 1)
expect_fields("${pen2}" x 669 y 350 actions 0)
expect_image(Nikah_Sign2.png scaleX 0 actions 0)

load(n14) # + 1.5 s: half drawn
node(sign1 image Nikah_Sign1.png)
field(s "${sign1}" scaleX)
expect_between("signature 1 half drawn" "${s}" 0.48 0.52)
field(x "${pen1}" x)
expect_between("pen 1 riding along" "${x}" 172 176)

load(n15) # + 2.05 s
expect_fields("${sign1}" scaleX 1 actions 0)
field(x "${pen1}" x)
expect_between("pen 1 riding along" "${x}" 227 231)

load(n16) # + 3.15 s: on its way out of sight
expect_fields("${pen1}" actions 1)
field(x "${pen1}" x)
expect_between("pen 1 leaving" "${x}" 325 99999)
expect_count("no celebration yet" file flowerFall_Main1.plist 0)

load(n17) # + 3.25 s
expect_fields("${pen1}" x 100000 y 100000 actions 0)
expect_count("one signature: no celebration" file flowerFall_Main1.plist 0)
expect_image(setting_next.png scaleX 0)

load(n18) # second signature + 3.15 s
node(sign2 image Nikah_Sign2.png)
expect_fields("${sign2}" scaleX 1)
expect_count("no celebration yet" file flowerFall_Main1.plist 0)
expect_image(setting_next.png scaleX 0 actions 0)

load(n19) # + 3.25 s: both finished
node(fl file flowerFall_Main1.plist)
expect_fields("${fl}" x 384 y 1144 scaleY -1 z 1000)
parent(flParent "${fl}")
expect("celebration on the scene layer" "${flParent}" "${layer}")
node(next image setting_next.png)
field(s "${next}" scaleX)
expect_between("next growing" "${s}" 0.01 0.9)
field(a "${next}" actions)
expect_num("next pulsing" "${a}" 1)
time_of(t audio file sparkle.mp3)
expect_near("celebration sound" "${t}" 35.4 0.02)
# The voice chain: each step starts its delay's length after the previous
# one, the first 1.0 s in, then the certificate opens.
entries(files audio file WHERE op effect.play)
entries(times audio t WHERE op effect.play)
set(voices "")
set(vtimes "")
list(LENGTH files n)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  list(GET files ${i} f)
  if(f MATCHES "nikah|Yes")
    list(GET times ${i} t)
    list(APPEND voices "${f}")
    list(APPEND vtimes "${t}")
  endif()
endforeach()
set(want "${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3")
list(APPEND want "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3)
expect("voices" "${voices}" "${want}")
list(GET vtimes 0 t0)
expect_near("first question" "${t0}" 1.0 0.02)
set(gaps 2.47 1.3 2.47 1.3 2.47 2.3 2.6 1.5 2.6 1.5 2.6)
foreach(i RANGE 1 11)
  math(EXPR j "${i} - 1")
  list(GET vtimes ${j} prev)
  list(GET vtimes ${i} t)
  list(GET gaps ${j} gap)
  seconds_plus(want "${prev}" "${gap}")
  list(GET voices ${i} f)
  expect_near("voice ${i} (${f})" "${t}" "${want}" 0.02)
endforeach()

load(n20) # next tapped at 38.25: leaving, still here
expect_scene(Nikah)
expect_image(setting_Menu.png actions 1) # the leave runs on the home button
expect_count("loading overlays" class LoadingScreen 1)
time_of(t audio file "next level.mp3")
expect_near("next sound" "${t}" 38.25 0.02)
entries(ids audio id WHERE file "next level.mp3")
get(sfx globals SFX)
expect("SFX tracks the next sound" "${sfx}" "${ids}")
time_of(tb audio file buttonup.mp3)
expect_near("tap sound" "${tb}" 38.25 0.02)

load(n21)
expect_scene(Bidaai)
time_of(t host method ShowInterstitialAd)
expect_near("interstitial" "${t}" 45.25 0.03)

# --- Nikah: the ways home -------------------------------------------------------
# The back key before touch is live does nothing; the home button stops the
# sounds; every back key then starts its own leave at once; the voices go on
# until the scene is replaced.
set(script "
advance 1.5
key back
advance 1.0
tap 60 945.6
advance 0.4833
key back
advance 0.5
key back
advance 0.1
dump ${work}/h0.json
advance 5.85
dump ${work}/h1.json
advance 0.1
dump ${work}/h2.json
")
run_shaadi(nikah_home "${script}" --seed 1 --scene Nikah)

load(h0) # 3.6
expect_count("three leave sequences" class LoadingScreen 3)
entries(hb host t WHERE method hide_banner)
list(LENGTH hb n)
expect_num("overlays shown" "${n}" 3)
list(GET hb 0 a)
list(GET hb 1 b)
list(GET hb 2 c)
expect_near("home leave" "${a}" 2.52 0.02)
expect_near("first back key leaves at once" "${b}" 3.02 0.02)
expect_near("second back key too" "${c}" 3.52 0.02)
# The sounds stop first, then the tap sound plays.
set(seq "")
string(JSON n LENGTH "${DUMP}" audio)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON op GET "${DUMP}" audio ${i} op)
  json_get(f "${DUMP}" audio ${i} file)
  list(APPEND seq "${op} ${f}")
endforeach()
list(FIND seq "effect.stopAll " stopAt)
list(FIND seq "effect.play buttonup.mp3" tapAt)
math(EXPR want "${stopAt} + 1")
if(stopAt EQUAL -1 OR NOT tapAt EQUAL want)
  fail("home: stop at ${stopAt}, tap sound at ${tapAt}")
endif()
time_of(ts audio op effect.stopAll)
expect_near("sounds stopped on home" "${ts}" 2.5 0.02)

load(h1) # 9.45
expect_scene(Nikah)
time_of(t audio file "${brideQ}" 2)
expect_near("the third question still comes" "${t}" 8.57 0.03)
time_of(t audio file GirlYes.mp3 1)
expect_near("and the second yes" "${t}" 7.27 0.03)

load(h2)
expect_scene(LevelScreen)
time_of(t host method ShowInterstitialAd)
expect_near("home's leave ends first" "${t}" 9.5 0.02)

# --- Nikah: the blink -----------------------------------------------------------
# 0.1 s a frame: the eyes close once, for one frame, after 30 to 40 open ones.
set(script "advance 0.05\n")
foreach(j RANGE 0 41)
  string(APPEND script "dump ${work}/blink${j}.json\nadvance 0.1\n")
endforeach()
run_shaadi(nikah_blink "${script}" --seed 3 --scene Nikah)
foreach(who 1 2)
  set(closed "")
  foreach(j RANGE 0 41)
    file(READ "${work}/blink${j}.json" d)
    string(FIND "${d}" "Nikah_${who}_2Character.png" at)
    if(NOT at EQUAL -1)
      list(APPEND closed ${j})
    endif()
  endforeach()
  list(LENGTH closed n)
  if(NOT n EQUAL 1 OR closed LESS 30 OR closed GREATER 40)
    fail("character ${who}: eyes closed in frames '${closed}', want one frame of 30..40")
  endif()
endforeach()

# =================================================================================
# Bidaai
# =================================================================================
set(script "
dump ${work}/b0.json
advance 0.45
dump ${work}/b1.json
advance 0.1
dump ${work}/b2.json
advance 1.4
dump ${work}/b3.json
# 1.95: before touch is live
key back
tap 60 945.6
advance 0.0833
dump ${work}/b4.json
advance 0.45
tap 300 300
advance 0.4333
dump ${work}/b5.json
advance 0.1
dump ${work}/b6.json
advance 4.85
# 7.9: the next button is not there yet
tap 708 945.6
advance 0.0333
dump ${work}/b7.json
advance 0.1
dump ${work}/b8.json
tap 708 945.6
advance 6.9333
dump ${work}/b9.json
advance 0.1
dump ${work}/b10.json
")
run_shaadi(bidaai "${script}" --seed 1 --scene Bidaai)

load(b0)
expect_scene(Bidaai)
expect_level(16)
set(layer "tree|children|0")
expect_fields("${layer}" scaleX 2 scaleY 2 actions 1)
expect_image(bidai_bg.png x 384 y 512 z 0 scaleY 1.27 scaleX 1)
expect_image(Bidaai_Character1.png x 384 y 512 z 0)
expect_image(bidaai_Car.png x 505 y 300 z 0 actions 1)
expect_image(setting_Menu.png x 60 y 1054 z 100)
expect_image(setting_next.png x 708 y 1054 z 100 scaleX 0)
expect_image(Setting_Camera.png x 100000 y 100000)
node(band "color;0" 0)
expect_fields("${band}" x 0 y 1154 z 100)
entries(calls host method)
list(SUBLIST calls 1 3 calls)
expect("build's host calls" "${calls}" "loadInterstitialAd;hide_banner_rect;showAd")

load(b1) # 0.45: the zoom waits
expect_fields("${layer}" scaleX 2 scaleY 2)
load(b2) # 0.55: under way
field(s "${layer}" scaleX)
expect_between("zooming" "${s}" 1.9 1.999)
load(b3) # 1.95: nearly there
field(sx "${layer}" scaleX)
field(sy "${layer}" scaleY)
expect_between("zoom x" "${sx}" 1.0001 1.1)
expect_between("zoom y" "${sy}" 0.8001 0.9)
load(b4) # 2.05: done at 1.0 x 0.8; the early back key and tap were lost
expect_fields("${layer}" scaleX 1 scaleY 0.8 actions 0)
expect_count("no overlay" class LoadingScreen 0)
plays(n buttonup.mp3)
expect_num("early tap lost" "${n}" 0)
load(b5) # 2.95
node(car image bidaai_Car.png)
expect_fields("${car}" x 505 y 300)
expect_log("touch end 0: 300.00, 247.00")
load(b6) # 3.05: driving off
field(x "${car}" x)
expect_between("car leaving" "${x}" 400 504.9)
load(b7) # 7.95
field(x "${car}" x)
expect_between("car nearly gone" "${x}" -1504.9 -1400)
expect_count("no finale yet" file flowerFall_Main1.plist 0)
plays(n "next level.mp3")
expect_num("hidden next button" "${n}" 0)
load(b8) # 8.05: the finale
expect_fields("${car}" x -1505 y 300 actions 0)
node(fl file flowerFall_Main1.plist)
expect_fields("${fl}" x 384 y 1144 scaleY -1 z 1000)
time_of(t audio file sparkle.mp3)
expect_near("finale sound" "${t}" 8.0 0.02)
node(next image setting_next.png)
expect_pulsing("${next}" 0.1 0.9)
load(b9) # 15.0: leaving for the bedroom
expect_scene(Bidaai)
expect_image(setting_Menu.png actions 1) # the leave runs on the home button
expect_count("loading overlay" class LoadingScreen 1)
plays(n "next level.mp3")
expect_num("next sound" "${n}" 1)
load(b10)
expect_scene(BedRoom)
time_of(t host method ShowInterstitialAd)
expect_near("interstitial" "${t}" 15.05 0.02)

# Leaving before the car is gone: the back key is guarded for 2 s, and the
# finale never comes.
set(script "
advance 2.5
key back
advance 0.5
key back
advance 6.45
dump ${work}/c0.json
advance 0.1
dump ${work}/c1.json
")
run_shaadi(bidaai_back "${script}" --seed 1 --scene Bidaai)
load(c0) # 9.45
expect_scene(Bidaai)
expect_count("one leave" class LoadingScreen 1)
expect_count("no finale" file flowerFall_Main1.plist 0)
plays(n sparkle.mp3)
expect_num("no finale sound" "${n}" 0)
load(c1)
expect_scene(LevelScreen)
time_of(t host method ShowInterstitialAd)
expect_near("interstitial" "${t}" 9.5 0.02)

# =================================================================================
# Bedroom
# =================================================================================
# Layer points -> design points: glass (182, 62) -> (182, 152); its pointer
# (256, 479) -> (256, 485.6); gift (229, 367) -> (229, 396), carried 100 above
# the finger, so a finger at (516, 274) -> (516, 331.2) lays it on its pointer
# (516, 374); shelf chocolate (524, 23) -> (524, 120.8), a finger at
# (499, 348) -> (499, 390.4) lays it on its pointer (499, 448); the given gift
# (507, 345) -> (507, 388); the switch (159, 968) -> (159, 876.8).
set(choc "down 524 120.8\nmove 499 390.4\nup 499 390.4")
set(script "
advance 0.1
dump ${work}/r0.json
advance 0.15
dump ${work}/r1.json
# before touch is live
tap 229 396
advance 1.8333
# 2.1: the gift lifted and let go off its pointer
down 229 396
move 300 300
dump ${work}/r2.json
up 300 300
advance 0.1
dump ${work}/r3.json
advance 0.15
dump ${work}/r4.json
# 2.35: the milk
down 182 152
dump ${work}/r5.json
move 256 485.6
up 256 485.6
advance 0.5
# touch is off for 1 s
${choc}
advance 0.6
dump ${work}/r6.json
# touch is back; the glass on the bed still drains and stays where it is
down 260 441.6
move 256 485.6
up 256 485.6
advance 1.05
dump ${work}/r7.json
advance 0.1
dump ${work}/r8.json
# 4.6: the empty glass stays on the shelf
down 182 152
move 256 485.6
up 256 485.6
advance 0.1
dump ${work}/r9.json
# 4.7: the gift
down 229 396
move 516 331.2
up 516 331.2
dump ${work}/r10.json
advance 1.0
dump ${work}/r11.json
advance 1.05
dump ${work}/r12.json
# 6.75: the given gift cannot be lifted; a chocolate dropped off its pointer
down 507 388
move 300 300
up 300 300
down 524 120.8
move 400 300
dump ${work}/r13.json
cancel
dump ${work}/r14.json
# the first chocolate
${choc}
dump ${work}/r15.json
advance 0.5
dump ${work}/r16.json
advance 0.45
dump ${work}/r17.json
advance 0.1
dump ${work}/r18.json
advance 0.2
dump ${work}/r19.json
advance 0.4
dump ${work}/r20.json
advance 0.1
dump ${work}/r21.json
# 8.5: a second chocolate, then a touch
${choc}
advance 1.1
dump ${work}/r22.json
tap 400 700
dump ${work}/r23.json
tap 400 700
${choc}
advance 1.1
dump ${work}/r24.json
# 10.73: next (hidden), then the wall switch
tap 708 945.6
tap 159 876.8
${choc}
advance 1.1
dump ${work}/r25.json
key back
advance 1.0
key back
advance 5.9
dump ${work}/r26.json
advance 0.2
dump ${work}/r27.json
")
run_shaadi(bedroom "${script}" --seed 1 --scene BedRoom)

# pointer(<out>): the one pointer node, whichever frame it shows.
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

load(r0) # 0.1
expect_scene(BedRoom)
expect_level(17)
entries(calls host method)
list(SUBLIST calls 1 3 calls)
expect("build's host calls" "${calls}" "hide_banner_rect;showAd;loadInterstitialAd")
set(layer "tree|children|0")
expect_fields("${layer}" scaleX 1 scaleY 0.8)
foreach(row
    "Bed_bg.png;384;512;0;1;1.3;255"
    "Bed_bed.png;395;239;1;1;1;255"
    "Bed_Character1_Item1.png;426;273;1;1;1;255"
    "Bed_Curtain1.png;-130;561;8;1;1.27;255"
    "Bed_Curtain2.png;1268;561;8;1;1.27;255"
    "Bed_congratulation.png;384;512;9;0;0;255"
    "Men_Eb.png;154;616;0;0.8;0.8;255"
    "Girl-Eb.png;393;584;0;0.75;0.75;0"
    "Bed_swich.png;159;968;1;1;1;255"
    "down-panel.png;383;-40;1;1;1;255"
    "Bed_Glass.png;182;62;1;0.7;0.7;255"
    "Bed_Chocolate.png;524;23;1;1;1;255"
    "Bed_UseChocolate.png;100000;100000;1;1;1;255"
    "Bed_milk.png;41;11;1;1;1;255"
    "RZ_PopUp1.png;384;512;15;1;1;0"
    "Bed_PanelGift.png;229;367;1;0.7;0.7;255"
    "setting_Menu.png;60;1054;100;1;1;255"
    "setting_next.png;708;1054;100;0;0;255"
    "Setting_Camera.png;100000;100000;100;1;1;255")
  list(GET row 0 img)
  list(GET row 1 x)
  list(GET row 2 y)
  list(GET row 3 z)
  list(GET row 4 sx)
  list(GET row 5 sy)
  list(GET row 6 o)
  expect_image(${img} x ${x} y ${y} z ${z} scaleX ${sx} scaleY ${sy} opacity ${o})
endforeach()
expect_image(Bed_milk.png anchorX 0.5 anchorY 0)
foreach(img Men_Eb.png Girl-Eb.png)
  node(n image ${img})
  parent(p "${n}")
  field(pi "${p}" image)
  expect("${img} on the couple" "${pi}" Bed_Character1_Item1.png)
  expect_fields("${n}" actions 1)
endforeach()
node(milk image Bed_milk.png)
parent(p "${milk}")
field(pi "${p}" image)
expect("milk in the glass" "${pi}" Bed_Glass.png)
pointer(p)
expect_fields("${p}" x 229 y 407 z 7 scaleX 1.3 actions 1)

load(r1) # 0.25: the groom's eyes have opened again
expect_image(Men_Eb.png opacity 0)
expect_image(Girl-Eb.png opacity 0)

load(r2) # the gift follows 100 above the finger; the pointer marks the bed
expect_image(Bed_PanelGift.png x 300 y 347)
pointer(p)
expect_at("gift pointer" "${p}" 516 374)
plays(n buttonup.mp3)
expect_num("the gift's tap sound (the early tap lost)" "${n}" 1)
load(r3) # gliding back; the pointer gone
node(gift image Bed_PanelGift.png)
expect_fields("${gift}" actions 1)
pointer(p)
expect_at("pointer gone" "${p}" 100000 100000)
load(r4)
expect_fields("${gift}" x 229 y 367 actions 0)

load(r5) # glass lifted: the pointer marks the bedside
pointer(p)
expect_at("glass pointer" "${p}" 256 479)
load(r6) # glass + 1.1 s: draining by the bed; the chocolate took no finger
node(glass image Bed_Glass.png)
expect_fields("${glass}" x 260 y 424)
node(milk image Bed_milk.png)
field(s "${milk}" scaleY)
expect_between("milk draining" "${s}" 0.43 0.47)
expect_fields("${milk}" scaleX 1)
expect_image(Bed_UseChocolate.png x 100000 y 100000 actions 0)
pointer(p)
expect_at("pointer gone" "${p}" 100000 100000)
expect_no_log(Level1)
load(r7) # + 2.15 s: on the way back to the shelf (lifting it failed)
expect_fields("${milk}" scaleY 0)
field(x "${glass}" x)
expect_between("glass gliding back" "${x}" 183 259)
expect_no_log(Level1)
load(r8) # + 2.25 s
expect_fields("${glass}" x 182 y 62 actions 0)
expect_log(Level1)
pointer(p)
expect_at("pointer back on the gift" "${p}" 229 407)
node(sp file ToolCompleteParticle.plist)
expect_fields("${sp}" x 182 y 62 z 1000)
time_of(t audio file sparkle.mp3)
expect_near("milk sparkle" "${t}" 4.55 0.02)
load(r9) # the drunk glass is not lifted
expect_fields("${glass}" x 182 y 62 actions 0)
pointer(p)
expect_at("pointer stays on the gift" "${p}" 229 407)

load(r10) # the gift given
expect_fields("${gift}" x 507 y 345 opacity 254 actions 1)
pointer(p)
expect_at("pointer gone" "${p}" 100000 100000)
nodes(sps file ToolCompleteParticle.plist)
list(GET sps 1 sp)
expect_fields("${sp}" x 507 y 475)
expect_no_log(Level2)
load(r11) # + 1.0 s
field(o "${gift}" opacity)
expect_between("gift fading" "${o}" 120 135)
load(r12) # + 2.05 s
expect_fields("${gift}" opacity 0 actions 0)
expect_no_log(Level2) # the milk counted once

load(r13) # the given gift stayed; a chocolate in hand
expect_fields("${gift}" x 507 y 345)
plays(n buttonup.mp3)
expect_num("the given gift takes no tap (two lifts before)" "${n}" 2)
expect_image(Bed_UseChocolate.png x 400 y 347)
pointer(p)
expect_at("chocolate pointer" "${p}" 499 448)
load(r14) # cancelled: the chocolate vanishes with the pointer
expect_image(Bed_UseChocolate.png x 100000 y 100000)
pointer(p)
expect_at("pointer gone" "${p}" 100000 100000)

load(r15) # 6.75: the first chocolate eaten
node(uc image Bed_UseChocolate.png)
expect_fields("${uc}" x 100000 y 100000 actions 2)
load(r16) # + 0.5 s
field(s "${uc}" scaleX)
expect_between("chocolate shrinking" "${s}" 0.45 0.55)
load(r17) # + 0.95 s
expect_no_log(Level2)
expect_image(Bed_Curtain1.png x -130)
load(r18) # + 1.05 s: the second treat: the ending
expect_log(Level2)
expect_fields("${uc}" x 100000 y 100000 scaleX 1 actions 0)
node(left image Bed_Curtain1.png)
node(right image Bed_Curtain2.png)
expect_fields("${left}" actions 1)
expect_fields("${right}" actions 1)
node(congrats image Bed_congratulation.png)
expect_fields("${congrats}" opacity 0 actions 2)
expect_count("celebration" file flowerFall_Main1.plist 1)
nodes(sps file ToolCompleteParticle.plist)
list(GET sps 2 sp)
expect_fields("${sp}" x 539 y 608)
pointer(p)
expect_at("no pointer: the gift is given" "${p}" 100000 100000)
load(r19) # + 1.25 s
expect_at("left curtain closed" "${left}" 190 561)
expect_at("right curtain closed" "${right}" 575 561)
load(r20) # + 1.65 s
field(o "${congrats}" opacity)
expect_between("congratulation fading in" "${o}" 1 254)
load(r21) # + 1.75 s
expect_fields("${congrats}" opacity 255 actions 1)
field(s "${congrats}" scaleX)
expect_between("congratulation pulsing" "${s}" 1.0 1.1)

load(r22) # the third treat counts; the celebration waits for a touch
expect_log(Level3)
expect_count("celebrations" file flowerFall_Main1.plist 1)
load(r23)
expect_count("celebrations" file flowerFall_Main1.plist 2)
load(r24) # one more touch and one more chocolate: no more celebrations
expect_log(Level5)
expect_no_log(Level4)
expect_count("celebrations" file flowerFall_Main1.plist 2)
load(r25) # the switch after the ending; the shelf then ignores the finger
expect_image(RZ_PopUp1.png opacity 255)
expect_count("celebrations" file flowerFall_Main1.plist 3)
expect_no_log(Level6)
expect_image(setting_next.png scaleX 0 actions 0)
plays(n "next level.mp3")
expect_num("the next button never takes a tap" "${n}" 0)
pointer(p)
expect_at("pointer gone" "${p}" 100000 100000)
load(r26) # 18.75: leaving on the back key (the second one ignored)
expect_scene(BedRoom)
expect_count("one leave" class LoadingScreen 1)
load(r27)
expect_scene(LevelScreen)
time_of(t host method ShowInterstitialAd)
expect_near("interstitial" "${t}" 18.87 0.02)

# --- Bedroom: chocolates only, then the switch ---------------------------------
set(script "
advance 1.9
tap 159 876.8
advance 0.2
dump ${work}/s0.json
${choc}
advance 1.1
${choc}
advance 1.3
dump ${work}/s1.json
tap 159 876.8
tap 159 876.8
down 182 152
move 256 485.6
up 256 485.6
dump ${work}/s2.json
tap 60 945.6
advance 7.1
dump ${work}/s3.json
")
run_shaadi(bedroom_switch "${script}" --seed 1 --scene BedRoom)
load(s0) # the switch before touch is live: nothing
expect_image(RZ_PopUp1.png opacity 0)
expect_count("no celebration" file flowerFall_Main1.plist 0)
load(s1) # two chocolates close the curtains
expect_log(Level2)
expect_image(Bed_milk.png scaleY 1)
expect_image(Bed_Curtain1.png x 190)
expect_image(Bed_Curtain2.png x 575)
expect_count("celebration" file flowerFall_Main1.plist 1)
load(s2) # the switch: once only; the shelf ignores the glass
expect_image(RZ_PopUp1.png opacity 255 z 15)
expect_count("celebrations" file flowerFall_Main1.plist 2)
expect_image(Bed_Glass.png x 182 y 62)
expect_no_log(Level3)
load(s3)
expect_scene(LevelScreen)
time_of(t host method ShowInterstitialAd)
expect_near("interstitial" "${t}" 11.55 0.02)

# =================================================================================
# Landscape windows: the same scenes in the 1024 x 768 frame
# =================================================================================
set(script "advance 3\ndump ${work}/l.json\n")
run_shaadi(land_nikah "${script}" --seed 1 --window 1024x768 --scene Nikah)
load(l)
expect_fields("tree|children|0" scaleX 0.8 scaleY 1)
foreach(img Nikah_Bg1.png Certi_bg.png Nikah_Certi.png)
  expect_image(${img} x 512 y 384)
endforeach()
expect_image(setting_Menu.png x 60 y 798)
expect_image(setting_next.png x 964 y 798 scaleX 0)
node(band "color;0" 0)
expect_fields("${band}" x 0 y 898)

set(script "advance 8.1\ndump ${work}/l.json\n")
run_shaadi(land_bidaai "${script}" --seed 1 --window 1024x768 --scene Bidaai)
load(l)
expect_fields("tree|children|0" scaleX 1 scaleY 0.8)
expect_image(bidai_bg.png x 512 y 384)
expect_image(bidaai_Car.png x -1505 y 300)
expect_image(setting_next.png x 964 y 798)
node(fl file flowerFall_Main1.plist)
expect_fields("${fl}" x 512 y 888 scaleY -1)

set(script "advance 3\ndump ${work}/l.json\n")
run_shaadi(land_bedroom "${script}" --seed 1 --window 1024x768 --scene BedRoom)
load(l)
expect_fields("tree|children|0" scaleX 0.8 scaleY 1)
expect_image(Bed_Curtain2.png x 1524 y 561)
foreach(img Bed_bg.png Bed_congratulation.png RZ_PopUp1.png)
  expect_image(${img} x 512 y 384)
endforeach()
expect_image(setting_Menu.png x 60 y 798)
expect_image(setting_next.png x 964 y 798 scaleX 0)
