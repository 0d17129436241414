# What every level scene shares, played from the outside: the frame buttons
# of each scene in both orientations and the moment its touch comes alive,
# the loading overlay and the leave sequence with its interstitial, the back
# key and its guard, the scenes that leave their own way, and the host's
# calls and callbacks with the store keys they write.
#
# cmake -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir> -P accept_frame.cmake

cmake_minimum_required(VERSION 3.25)
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/accept_frame")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- frames and points ---------------------------------------------------------
# The clock runs in frames of 1/60 s; scripts and checks count in frames.

# secs(<out> <frames>): "7.0166" style seconds that the runner rounds back.
function(secs out n)
  math(EXPR s "${n} * 10000 / 60")
  math(EXPR whole "${s} / 10000")
  math(EXPR frac "${s} % 10000 + 10000")
  string(SUBSTRING "${frac}" 1 4 frac)
  set(${out} "${whole}.${frac}" PARENT_SCOPE)
endfunction()

# frames(<out> <seconds>): whole frames nearest to decimal seconds.
function(frames out t)
  _ms(ms "${t}")
  math(EXPR f "(${ms} * 60 + 500) / 1000")
  set(${out} ${f} PARENT_SCOPE)
endfunction()

# expect_frame(<what> <seconds> <frame>): within a frame of <frame>.
function(expect_frame what t want)
  if("${t}" STREQUAL "-1" OR "${t}" STREQUAL "")
    fail("${what}: never happened (want frame ${want})")
  endif()
  frames(f "${t}")
  math(EXPR d "${f} - ${want}")
  if(d LESS -1 OR d GREATER 1)
    fail("${what}: at frame ${f} (${t} s), want frame ${want}")
  endif()
endfunction()

# tenths(<out> <tenths>): 9456 -> "945.6".
function(tenths out v)
  math(EXPR w "${v} / 10")
  math(EXPR f "${v} % 10")
  set(${out} "${w}.${f}" PARENT_SCOPE)
endfunction()

# world(<outx> <outy> <x> <y> <landscape>): where a point of a squeezed
# level layer lies on the design frame (0.8 about the centre of the long axis).
function(world outx outy x y landscape)
  if(landscape)
    math(EXPR wx "5120 + (${x} - 512) * 8")
    math(EXPR wy "${y} * 10")
  else()
    math(EXPR wx "${x} * 10")
    math(EXPR wy "5120 + (${y} - 512) * 8")
  endif()
  tenths(wx ${wx})
  tenths(wy ${wy})
  set(${outx} ${wx} PARENT_SCOPE)
  set(${outy} ${wy} PARENT_SCOPE)
endfunction()

# --- reading dumps -------------------------------------------------------------

# layer_children(<out> <key> <json value>): the text of every node that hangs
# straight under the scene's layer and has that key, found in the dump's text
# by its indentation so that large scenes need no walk.
function(layer_children out key value)
  set(rest "${DUMP}")
  set(found "")
  while(TRUE)
    string(FIND "${rest}" "\n            \"${key}\": ${value}" pos)
    if(pos EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${pos} head)
    string(FIND "${head}" "\n          {" start REVERSE)
    string(SUBSTRING "${rest}" ${start} -1 tail)
    string(FIND "${tail}" "\n          }" end)
    math(EXPR len "${end} + 12")
    string(SUBSTRING "${tail}" 0 ${len} obj)
    list(APPEND found "${obj}")
    math(EXPR next "${pos} + 12")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endwhile()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# expect_obj(<what> <json> <key> <value>...): numeric fields of a node's text.
function(expect_obj what obj)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} k)
    list(GET args ${j} v)
    json_get(got "${obj}" ${k})
    expect_num("${what} ${k}" "${got}" "${v}")
  endforeach()
endfunction()

# host_times(<out> <method>): t of every call of the host method.
function(host_times out method)
  entries(ts host t WHERE method "${method}")
  set(${out} "${ts}" PARENT_SCOPE)
endfunction()

# expect_calls(<method> <n>): the host method was called n times since launch.
function(expect_calls method n)
  host_times(ts "${method}")
  list(LENGTH ts got)
  expect_num("${method} calls" "${got}" "${n}")
endfunction()

# log_index(<out> <line>): the position of the line in the dump's log, or -1.
function(log_index out line)
  set(idx -1)
  string(JSON n LENGTH "${DUMP}" log)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON l GET "${DUMP}" log ${i})
    if(l STREQUAL "${line}")
      set(idx ${i})
      break()
    endif()
  endforeach()
  set(${out} ${idx} PARENT_SCOPE)
endfunction()

# expect_overlay(<cx> <cy> <n>): n loading overlays on the scene layer, the
# first as built: tag 1, z 100, an inner layer at z 101 with the background,
# the two texts, the bar frame and, on the frame, the growing bar.
function(expect_overlay cx cy want)
  nodes(overlays class "LoadingScreen")
  list(LENGTH overlays n)
  expect_num("loading overlays" "${n}" "${want}")
  if(want EQUAL 0)
    return()
  endif()
  list(GET overlays 0 o)
  parent(p "${o}")
  field(pc "${p}" class)
  expect("overlay parent" "${pc}" "${scene_class}")
  expect_fields("${o}" tag 1 z 100 x 0 y 0)
  set(inner "${o}|children|0")
  field(t "${inner}" type)
  expect("overlay inner" "${t}" "Layer")
  expect_fields("${inner}" z 101)
  foreach(row "Loadingbg.png|${cx}|${cy}" "LoadingText1.png|384|950"
          "LoadingText2.png|390|200" "Loadingloding.png|390|130")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 img)
    list(GET row 1 x)
    list(GET row 2 y)
    node(s image "${img}")
    parent(sp "${s}")
    expect("${img} parent" "${sp}" "${inner}")
    expect_fields("${s}" x ${x} y ${y} z 0 scaleX 1 scaleY 1)
  endforeach()
  node(bar type "ProgressTimer")
  parent(bp "${bar}")
  field(bpi "${bp}" image)
  expect("bar parent" "${bpi}" "Loadingloding.png")
  field(img "${bar}" image)
  expect("bar image" "${img}" "Loadingbar.png")
  field(fw "${bp}" width)
  field(fh "${bp}" height)
  to_int(fw "${fw}")
  to_int(fh "${fh}")
  math(EXPR hx "${fw} / 2")
  math(EXPR hy "${fh} / 2")
  expect_fields("${bar}" x ${hx} y ${hy})
endfunction()

# bar_percent(<out>): the first overlay's progress.
function(bar_percent out)
  node(bar type "ProgressTimer")
  field(p "${bar}" percent)
  set(${out} "${p}" PARENT_SCOPE)
endfunction()

# =================================================================================
# 1. Every scene as built, in both orientations, and the moment its touch
#    comes alive: a home tap two frames early is lost, one a frame late
#    starts the leave (its overlay asks for the rectangle banner).
#    class | whichLevel | background | touch delay (frames) | home P | home L |
#    next P | next L ("S" standard, "-" none)

set(rows
  "View4_MemoryGame|1|RMV_BG.png|360|48,999,100|48,999,100|-|-"
  "RingExchange|1|RE_Bg.png|120|S|S|S|S"
  "CallView|2|-|120|S|S|718,1054,100|974,798,100"
  "CardView|3|Card_Bg.png|60|S|S|S|S"
  "MenSpa|4|BSV_BG.png|120|S|S|S|S"
  "MenHaldi|5|MH_BG.png|120|S|S|S|S"
  "MenDressup|6|MD_Bg.png|120|70,1094,100|70,838,100|700,1094,10|700,838,10"
  "HandMehandi|7|HM_bg.png|12|364,805,10|364,805,10|364,705,10|364,705,10"
  "LegMehandi|8|LM_Bg.png|12|364,805,10|364,805,10|668,805,10|924,805,10"
  "SpaView|9|SV_bg.png|120|S|S|S|S"
  "Haldi|10|H_BG.png|120|S|S|S|S"
  "MakeupView|11|MV_BG.png|60|S|S|600,1054,100|600,798,100"
  "DressupView|12|DV_bg.png|120|S|S|668,1054,100|924,798,100"
  "CarView|13|Car_BG.png|120|53,990,10|53,990,10|709,990,10|709,990,10"
  "BaratSwagat|14|Barat_bg.png|120|S|S|S|S"
  "Nikah|15|Nikah_Bg2.png|120|S|S|S|S"
  "Bidaai|16|bidai_bg.png|120|S|S|S|S"
  "BedRoom|17|Bed_bg.png|120|S|S|S|S")

foreach(orient portrait landscape)
  if(orient STREQUAL "landscape")
    set(L 1)
    set(win --window 1024x768)
    set(stdHome "60,798,100")
    set(stdNext "964,798,100")
    set(bandY 898)
    set(bandW 1024)
    set(bandH 768)
  else()
    set(L 0)
    set(win "")
    set(stdHome "60,1054,100")
    set(stdNext "708,1054,100")
    set(bandY 1154)
    set(bandW 768)
    set(bandH 1024)
  endif()
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 cls)
    list(GET row 1 level)
    list(GET row 2 bg)
    list(GET row 3 delay)
    math(EXPR hi "4 + ${L}")
    math(EXPR ni "6 + ${L}")
    list(GET row ${hi} home)
    list(GET row ${ni} next)
    if(home STREQUAL "S")
      set(home "${stdHome}")
    endif()
    if(next STREQUAL "S")
      set(next "${stdNext}")
    endif()
    string(REPLACE "," ";" hp "${home}")
    list(GET hp 0 hx)
    list(GET hp 1 hy)
    # The farewell zooms in to 1.0 x 0.8 whatever the window (its own opening).
    if(cls STREQUAL "Bidaai" AND L)
      math(EXPR ty "3840 + (${hy} - 384) * 8")
      set(tx "${hx}.0")
      tenths(ty ${ty})
    else()
      world(tx ty ${hx} ${hy} ${L})
    endif()
    math(EXPR early "${delay} - 2")
    secs(a ${early})
    secs(two 2)
    secs(three 3)
    set(name "${orient}-${cls}")
    run_shaadi(${name} "advance ${a}\ntap ${tx} ${ty}\nadvance ${two}\ntap ${tx} ${ty}\nadvance ${three}\ndump ${work}/${name}.json\n"
               --scene ${cls} --quiet ${win})
    load(${name})
    expect_scene(${cls})
    expect_level(${level})
    set(stage "${name}")

    # The squeeze along the long axis (the farewell has its own zoom).
    if(NOT cls STREQUAL "Bidaai")
      get(sx tree children 0 scaleX)
      get(sy tree children 0 scaleY)
      if(L)
        set(want 0.8 1)
      else()
        set(want 1 0.8)
      endif()
      list(GET want 0 wx)
      list(GET want 1 wy)
      expect_num("squeeze x" "${sx}" ${wx})
      expect_num("squeeze y" "${sy}" ${wy})
    endif()

    if(NOT bg STREQUAL "-")
      layer_children(b image "\"${bg}\"")
      if(NOT b)
        fail("no background ${bg} on the scene layer")
      endif()
    endif()

    layer_children(h image "\"setting_Menu.png\"")
    list(LENGTH h n)
    expect_num("home buttons" "${n}" 1)
    string(REPLACE "," ";" hp "${home}")
    list(GET hp 2 hz)
    expect_obj("home" "${h}" x ${hx} y ${hy} z ${hz})

    layer_children(c image "\"Setting_Camera.png\"")
    list(LENGTH c n)
    expect_num("camera buttons" "${n}" 1)
    expect_obj("camera" "${c}" x 100000 y 100000 scaleX 1)

    layer_children(nx image "\"setting_next.png\"")
    if(next STREQUAL "-")
      if(nx)
        fail("a next button")
      endif()
    else()
      list(LENGTH nx n)
      expect_num("next buttons" "${n}" 1)
      string(REPLACE "," ";" np "${next}")
      list(GET np 0 x)
      list(GET np 1 y)
      list(GET np 2 z)
      expect_obj("next" "${nx}" x ${x} y ${y} z ${z})
      json_get(s "${nx}" scaleX)
      json_get(o "${nx}" opacity)
      if(NOT (s EQUAL 0 OR o EQUAL 0))
        fail("next button showing before the scene is done: scale ${s}, opacity ${o}")
      endif()
    endif()

    layer_children(cols type "\"LayerColor\"")
    set(bands 0)
    foreach(col IN LISTS cols)
      json_get(r "${col}" color 0)
      json_get(g "${col}" color 1)
      json_get(bl "${col}" color 2)
      json_get(w "${col}" width)
      if("${r}${g}${bl}" STREQUAL "000" AND w EQUAL bandW)
        expect_obj("black band" "${col}" x 0 y ${bandY} z 100 height ${bandH} opacity 255)
        math(EXPR bands "${bands} + 1")
      endif()
    endforeach()
    expect_num("black bands" "${bands}" 1)

    # The host's list alone from here: large scenes are slow to re-read.
    string(JSON hosts GET "${DUMP}" host)
    set(full "${DUMP}")
    set(DUMP "{\"host\": ${hosts}}")

    # Built: the three advertisement calls after the launch's interstitial.
    entries(calls host method TO 0)
    list(SORT calls)
    expect("build calls" "${calls}" "hide_banner_rect;loadInterstitialAd;loadInterstitialAd;showAd")

    # Touch: only the late tap led anywhere, and its overlay came up at once
    # (the leg mehandi's own home) or on the next frame.
    host_times(rects showAd_rect)
    list(LENGTH rects n)
    expect_num("overlays asked for" "${n}" 1)
    math(EXPR late "${delay} + 1")
    frames(f "${rects}")
    math(EXPR d "${f} - ${late}")
    if(d LESS 0 OR d GREATER 1)
      fail("the late tap's overlay at frame ${f}, the tap at ${late} (touch delay ${delay})")
    endif()
    host_times(hides hide_banner)
    expect("banner hidden with the rectangle" "${hides}" "${rects}")
    set(DUMP "${full}")
    if(cls STREQUAL "Bidaai" AND L)
      set(scene_class Bidaai)
      expect_overlay(512 384 1)
    endif()
  endforeach()
endforeach()

# =================================================================================
# 2. The standard way on: the farewell's next button, hidden until its
#    finale at 8 s, then the voice, the bounce, the click, the overlay for
#    7 s with its bar, the interstitial and the bedroom.

set(scene_class Bidaai)
set(tap 510)  # 8.5 s
secs(a0 150)
secs(a 30)
secs(b 305)
secs(b2 12)
secs(c2 209)
secs(c3 207)
secs(c4 6)
string(CONCAT s
  "advance ${a0}\ndown 300 300\nmove 310 320\ncancel\n"  # 2.5 s
  "advance ${a}\ntap 708 945.6\n"            # 3 s: no area yet
  "advance ${b}\ndump ${work}/next-pulse-a.json\n"   # 8.1 s
  "advance ${b2}\ndump ${work}/next-pulse-b.json\n"  # 8.3 s
  "advance ${b2}\ntap 708 945.6\n"           # 8.5 s
  "dump ${work}/next-0.json\n"
  "advance ${c2}\ndump ${work}/next-half.json\n"
  "advance ${c3}\ndump ${work}/next-before.json\n"
  "advance ${c4}\ndump ${work}/next-after.json\n")
run_shaadi(next "${s}" --scene Bidaai --quiet)

# The finale's pulse at 8 s: to 0.9 in 0.2 s, back to 1.0 in 0.2 s.
foreach(p "a|0.45" "b|0.95")
  string(REPLACE "|" ";" p "${p}")
  list(GET p 0 n)
  list(GET p 1 want)
  load(next-pulse-${n})
  node(nb image "setting_next.png")
  expect_fields("${nb}" scaleX ${want} actions 1)
endforeach()

load(next-0)
expect_scene(Bidaai)
host_times(r showAd_rect)
expect_frame("overlay asked for" "${r}" 511)
expect_calls(hide_banner 1)
time_of(t audio file "next level.mp3")
expect_frame("next-level voice" "${t}" ${tap})
time_of(t2 audio file "buttonup.mp3")
expect_frame("click" "${t2}" ${tap})
entries(ids audio id WHERE file "next level.mp3")
get(sfx globals SFX)
expect("SFX holds the voice" "${sfx}" "${ids}")
entries(files audio file FROM 8.4)
expect("sounds of the tap" "${files}" "next level.mp3;buttonup.mp3")
node(nb image "setting_next.png")
expect_fields("${nb}" actions 2)  # the pulse and the bounce
node(hb image "setting_Menu.png")
expect_fields("${hb}" actions 1)  # the leave sequence
expect_overlay(384 512 1)
bar_percent(p)
expect_num("bar at the start" "${p}" 0)
# A cancelled touch ends like any other, in the layer's space; the early tap
# on the hidden button did nothing but its touch-end line.
expect_log("touch end 0: 310.00, 272.00")
expect_log("touch end 1: 708.00, 1054.00")
expect_log("touch end 2: 708.00, 1054.00")

load(next-half)
bar_percent(p)
if(p LESS 48 OR p GREATER 52)
  fail("bar at 3.5 s: ${p}%")
endif()

load(next-before)
expect_scene(Bidaai)
expect_overlay(384 512 1)
expect_calls(ShowInterstitialAd 0)

load(next-after)
expect_scene(BedRoom)
expect_level(17)
host_times(t ShowInterstitialAd)
expect_frame("interstitial" "${t}" 930)
log_index(fa "full ad")
log_index(si "host: ShowInterstitialAd")
math(EXPR d "${si} - ${fa}")
expect_num("'full ad' right before the interstitial" "${d}" 1)
entries(after host method FROM ${t})
list(GET after 0 first)
expect("first call of the switch" "${first}" "ShowInterstitialAd")
list(SORT after)
expect("the bedroom's build calls" "${after}" "ShowInterstitialAd;hide_banner_rect;loadInterstitialAd;showAd")

# =================================================================================
# 3. Home taps: a second one during the wait adds a second overlay and a
#    second sequence; the first switches and the other never fires. Then a
#    home tap followed by a next tap leaves for the map.

set(scene_class RingExchange)
secs(a 117)
secs(b 6)
secs(c 60)
secs(d 430)
string(CONCAT s
  "advance ${a}\ntap 60 945.6\n"        # 1.95 s: lost
  "advance ${b}\ntap 60 945.6\n"        # 2.05 s
  "advance ${c}\ntap 60 945.6\n"        # 3.0667 s
  "dump ${work}/home-two.json\n"
  "advance ${d}\ndump ${work}/home-later.json\n")
run_shaadi(home "${s}" --scene RingExchange --quiet)

load(home-two)
expect_overlay(384 512 2)
host_times(r showAd_rect)
list(GET r 0 r0)
list(GET r 1 r1)
expect_frame("first overlay" "${r0}" 125)
expect_frame("second overlay" "${r1}" 186)
entries(files audio file)
expect("clicks" "${files}" "BackGround.mp3;buttonup.mp3;buttonup.mp3")
node(hb image "setting_Menu.png")
expect_fields("${hb}" actions 3)  # the bounce and two sequences
expect_log("touch end 0: 60.00, 1054.00")

load(home-later)
expect_scene(LevelScreen)
host_times(t ShowInterstitialAd)
expect_frame("interstitial of the first sequence only" "${t}" 544)
get(sy tree scaleY)
expect_num("the map's scene scale" "${sy}" 1)

set(scene_class Bidaai)
secs(a 510)
secs(b 29)
secs(c 384)
secs(d 10)
string(CONCAT s
  "advance ${a}\ntap 60 945.6\n"   # 8.5 s, after the finale
  "advance ${b}\ntap 708 945.6\n"  # 9.0 s
  "advance ${c}\ndump ${work}/homenext-before.json\n"
  "advance ${d}\ndump ${work}/homenext-after.json\n")
run_shaadi(homenext "${s}" --scene Bidaai --quiet)
load(homenext-before)
expect_scene(Bidaai)
expect_overlay(384 512 2)
time_of(t audio file "next level.mp3")
expect_frame("next tap still speaks" "${t}" 540)
load(homenext-after)
expect_scene(LevelScreen)
host_times(t ShowInterstitialAd)
expect_frame("interstitial" "${t}" 930)

# =================================================================================
# 4. The back key: lost before the touch delay, then a 2-s guard and the
#    leave sequence side by side on the background; every later key is
#    ignored until the scene is gone.

set(scene_class Bidaai)
secs(a 117)
secs(b 6)
secs(c 60)
secs(d 55)
secs(e 10)
secs(f 290)
secs(g 10)
string(CONCAT s
  "advance ${a}\nkey back\n"     # 1.95 s: no listener yet
  "advance ${b}\nkey back\n"     # 2.05 s
  "dump ${work}/back-0.json\n"
  "advance ${c}\nkey back\n"     # 3.05 s: guarded
  "advance ${d}\ndump ${work}/back-guard.json\n"    # 3.9667 s
  "advance ${e}\nkey back\n"     # 4.1333 s: the leave still runs
  "advance ${f}\ndump ${work}/back-before.json\n"   # 8.9667 s
  "advance ${g}\ndump ${work}/back-after.json\n")   # 9.0667 s
run_shaadi(back "${s}" --scene Bidaai --quiet)

load(back-0)
node(bg image "bidai_bg.png")
expect_fields("${bg}" actions 2)
load(back-guard)
expect_overlay(384 512 1)
node(bg image "bidai_bg.png")
expect_fields("${bg}" actions 2)
host_times(r showAd_rect)
expect_frame("overlay of the back key" "${r}" 124)
load(back-before)
expect_scene(Bidaai)
expect_overlay(384 512 1)
node(bg image "bidai_bg.png")
expect_fields("${bg}" actions 1)
load(back-after)
expect_scene(LevelScreen)
expect_calls(showAd_rect 1)
host_times(t ShowInterstitialAd)
expect_frame("interstitial" "${t}" 543)

# The nikah's back key has no guard: each one leaves at once.
set(scene_class Nikah)
secs(a 126)
secs(b 30)
secs(c 1)
secs(d 380)
secs(e 14)
string(CONCAT s
  "advance ${a}\nkey back\n"
  "advance ${b}\nkey back\n"
  "advance ${c}\ndump ${work}/nikah-two.json\n"
  "advance ${d}\ndump ${work}/nikah-before.json\n"
  "advance ${e}\ndump ${work}/nikah-after.json\n")
run_shaadi(nikah "${s}" --scene Nikah --quiet)
load(nikah-two)
expect_overlay(384 512 2)
node(hb image "setting_Menu.png")
expect_fields("${hb}" actions 2)
host_times(r showAd_rect)
list(GET r 0 r0)
list(GET r 1 r1)
expect_frame("first back key's overlay" "${r0}" 127)
expect_frame("second back key's overlay" "${r1}" 157)
load(nikah-before)
expect_scene(Nikah)
load(nikah-after)
expect_scene(LevelScreen)
expect_calls(ShowInterstitialAd 1)

# =================================================================================
# 5. Scenes that leave their own way.

# The leg mehandi's home: the overlay at once, the map through a 1-s fade
# half a second later, no interstitial.
set(scene_class LegMehandi)
secs(a 9)
secs(b 6)
secs(c 26)
secs(d 6)
string(CONCAT s
  "advance ${a}\ntap 364 746.4\n"   # 0.15 s: before its 0.2-s delay
  "advance ${b}\ntap 364 746.4\n"   # 0.2667 s
  "dump ${work}/leg-0.json\n"
  "advance ${c}\ndump ${work}/leg-before.json\n"
  "advance ${d}\ndump ${work}/leg-after.json\n")
run_shaadi(leg "${s}" --scene LegMehandi --quiet)
load(leg-0)
host_times(r showAd_rect)
expect_frame("overlay at once" "${r}" 16)
layer_children(o class "\"LoadingScreen\"")
list(LENGTH o n)
expect_num("overlays" "${n}" 1)
time_of(t audio file "buttonup.mp3")
expect_frame("click" "${t}" 16)
load(leg-before)
expect_scene(LegMehandi)
load(leg-after)
expect_scene(LevelScreen)
host_times(t hide_banner_rect)
list(GET t -1 t)
expect_frame("the map built as the fade starts" "${t}" 46)
expect_calls(ShowInterstitialAd 0)
log_index(fa "full ad")
expect_num("'full ad' lines" "${fa}" -1)

# The memory game: touch from 6 s, its own home spot, the item click, and
# touch held off for half a second after the tap.
set(scene_class View4_MemoryGame)
secs(a 357)
secs(b 6)
secs(c 15)
secs(d 16)
secs(e 1)
string(CONCAT s
  "advance ${a}\ntap 48 901.6\n"   # 5.95 s: lost
  "advance ${b}\ntap 48 901.6\n"   # 6.05 s
  "advance ${c}\ntap 48 901.6\n"   # 6.3 s: held off
  "advance ${d}\ntap 48 901.6\n"   # 6.5833 s
  "advance ${e}\ndump ${work}/memory.json\n")
run_shaadi(memory "${s}" --scene View4_MemoryGame --quiet)
load(memory)
layer_children(o class "\"LoadingScreen\"")
list(LENGTH o n)
expect_num("overlays" "${n}" 2)
host_times(r showAd_rect)
list(GET r 0 r0)
list(GET r 1 r1)
expect_frame("first overlay" "${r0}" 365)
expect_frame("overlay after the hold" "${r1}" 398)
entries(files audio file FROM 5)
expect("clicks" "${files}" "buttonup.mp3;buttonup.mp3")

# =================================================================================
# 6. The host: its four reward callbacks, the view scale, and the video
#    request that resets both reward keys first.

set(scene_class RingExchange)
secs(a 15)
secs(b 18)
secs(c 123)
secs(d 430)
string(CONCAT s
  "host rewardedInterstitialClosed false\n"
  "host rewardedInterstitialCompleted false\n"
  "dump ${work}/host-false.json\n"
  "host rewardedInterstitialClosed true\n"
  "host rewardedInterstitialCompleted true\n"
  "host scaleView 0.9\n"
  "dump ${work}/host-true.json\n"
  "advance ${a}\ndump ${work}/host-scaling.json\n"
  "advance ${b}\ndump ${work}/host-scaled.json\n"
  "advance ${c}\ntap 60 902.2\n"  # the home button, shrunk with the scene
  "advance ${d}\ndump ${work}/host-next.json\n")
run_shaadi(host "${s}" --scene RingExchange --quiet)
load(host-false)
get(st store RewardedVideoAdStatus)
get(vc store isVideoCompleted)
get(al store isAdLoaded)
get(r store AdScaleRatio)
expect("store after false callbacks" "${st},${vc},${al}" ",,OFF")
expect_num("AdScaleRatio" "${r}" 1)
expect_log("reward ad closed call.")
load(host-true)
get(st store RewardedVideoAdStatus)
get(vc store isVideoCompleted)
get(al store isAdLoaded)
get(r store AdScaleRatio)
expect("store after true callbacks" "${st},${vc},${al}" "ON,ON,ON")
expect_num("AdScaleRatio" "${r}" 0.9)
load(host-scaling)
get(sx tree scaleX)
get(sy tree scaleY)
get(n tree actions)
if(NOT sx EQUAL 1 OR NOT n EQUAL 1 OR sy LESS 0.92 OR sy GREATER 0.98)
  fail("scene halfway through its scale: ${sx} x ${sy}, ${n} action(s)")
endif()
load(host-scaled)
get(sx tree scaleX)
get(sy tree scaleY)
get(n tree actions)
expect_num("scene scaleX" "${sx}" 1)
expect_num("scene scaleY" "${sy}" 0.9)
expect_num("scene actions" "${n}" 0)
load(host-next)
expect_scene(LevelScreen)
get(sy tree scaleY)
expect_num("a later scene's scale" "${sy}" 1)

# A watch tap on the map's level-3 popup resets both keys before the host
# is asked; a host that never reports success leaves them false.
set(scene_class LevelScreen)
map_to_card(s 3)
string(APPEND s
  "host rewardedClosed true\nhost rewardedCompleted true\n"
  "tap 384 512\nadvance 0.1\ntap 240 454.4\n"
  "dump ${work}/video-0.json\nadvance 1.5\ndump ${work}/video-1.json\n")
run_shaadi(video "${s}" --scene LevelScreen --quiet --video-fails)
load(video-0)
get(st store RewardedVideoAdStatus)
get(vc store isVideoCompleted)
get(lock store VideoLock_1)
expect("keys at the watch tap" "${st},${vc},${lock}" "OFF,OFF,ON")
host_times(t ShowRewardedVideo)
list(LENGTH t n)
expect_num("video requests" "${n}" 1)
load(video-1)
get(st store RewardedVideoAdStatus)
get(vc store isVideoCompleted)
expect("keys after a failed video" "${st},${vc}" "OFF,OFF")
string(JSON nlog LENGTH "${DUMP}" log)
set(closed 0)
math(EXPR last "${nlog} - 1")
foreach(i RANGE ${last})
  string(JSON l GET "${DUMP}" log ${i})
  if(l STREQUAL "reward ad closed call.")
    math(EXPR closed "${closed} + 1")
  endif()
endforeach()
expect_num("closed-call lines" "${closed}" 2)
