# The level map and the video locks as a player meets them, run by run:
# browsing the map (input delay, paging, dimmed arrows, the popup over a
# locked card, its dismiss and watch buttons, the progress overlay, leaving
# for the menu while a level loads); every level's first scene and the way
# back to its page; the chain of next buttons running through a locked level
# and the five level locks with their keys; and the popup of each of the
# five scenes that lock items.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/accept_levelmap")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# The map, the menu and the level scenes are squeezed to 0.8 about y = 512,
# so a point (x, y) of a layer is tapped at (x, 512 + 0.8 (y - 512)):
# arrows (711, 512) and (62, 512), the home button (70, 945), a card's centre
# (384, 512), the popup's watch button (240, 454) and dismiss button
# (500, 454).

# --- helpers ------------------------------------------------------------------------

# scan(<names>): one walk over DUMP's tree (each node parsed as its own
# text, subtrees without a match skipped, so that big trees stay quick)
# setting at_<image> to the path of the first node showing <image>.png for
# an <image> that matches the alternatives <names>, and all_<image> to all.
function(_scan json path regex core)
  # A subtree that names none of the images is not walked.
  if(NOT json MATCHES "\"(${core})[.]png\"")
    return()
  endif()
  string(JSON img ERROR_VARIABLE err GET "${json}" image)
  if(NOT err AND img MATCHES "${regex}")
    set_property(GLOBAL APPEND PROPERTY _scanned "${img}>${path}")
  endif()
  string(JSON n ERROR_VARIABLE err LENGTH "${json}" children)
  if(NOT err AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON child GET "${json}" children ${i})
      _scan("${child}" "${path}|children|${i}" "${regex}" "${core}")
    endforeach()
  endif()
endfunction()
macro(scan core)
  set_property(GLOBAL PROPERTY _scanned "")
  string(JSON _tree GET "${DUMP}" tree)
  _scan("${_tree}" "tree" "^(${core})[.]png$" "${core}")
  get_property(_hits GLOBAL PROPERTY _scanned)
  foreach(_h IN LISTS _hits)
    string(REPLACE ">" ";" _h "${_h}")
    list(GET _h 0 _img)
    list(GET _h 1 _path)
    if(NOT DEFINED at_${_img} OR NOT _scanStamp_${_img} STREQUAL "${stage}")
      set(at_${_img} "${_path}")
      set(all_${_img} "")
      set(_scanStamp_${_img} "${stage}")
    endif()
    list(APPEND all_${_img} "${_path}")
  endforeach()
endmacro()

# The popup, card and arrow helpers below read the paths of the last scan.
set(popupRe "Videopoup|VideoButton[12]")
set(mapRe "${popupRe}|Level[0-9]+|setting_next")
# load_map(<name>): load() and scan() of a map dump.
macro(load_map name)
  load(${name})
  scan("${mapRe}")
endmacro()

# expect_popup(<scale>): the popup's pieces where they belong, and its scale
# (read from the popup's own text: one parse of the whole dump).
macro(expect_popup scale)
  parent(_p "${at_Videopoup.png}")
  string(REPLACE "|" ";" _keys "${_p}")
  string(JSON _pop GET "${DUMP}" ${_keys})
  set(_want "0 0 20 ${scale} ${scale} LayerColor 0 -130 768 1300.48 150 0 0 0")
  set(_got "")
  foreach(_k x y z scaleX scaleY)
    string(JSON _v GET "${_pop}" ${_k})
    list(APPEND _got "${_v}")
  endforeach()
  foreach(_k type x y width height opacity "color;0" "color;1" "color;2")
    string(JSON _v GET "${_pop}" children 0 ${_k})
    list(APPEND _got "${_v}")
  endforeach()
  string(JSON _n LENGTH "${_pop}" children)
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE 1 ${_last})
    foreach(_k image x y z)
      string(JSON _v GET "${_pop}" children ${_i} ${_k})
      list(APPEND _got "${_v}")
    endforeach()
  endforeach()
  string(APPEND _want " Videopoup.png 384 512 0 VideoButton1.png 240 440 0"
         " VideoButton2.png 500 440 0")
  string(REGEX REPLACE "\\.0(;|$)" "\\1" _got "${_got}")
  string(REPLACE ";" " " _got "${_got}")
  expect("video popup (position, z, scale; dim layer; panel and buttons)" "${_got}" "${_want}")
  set(popup "${_p}")
endmacro()

# map_cards(): card_<n> is the path of level n's card on the map.
macro(map_cards)
  foreach(_n RANGE 1 17)
    set(card_${_n} "${at_Level${_n}.png}")
  endforeach()
endmacro()

# expect_page(<level>): the map shows this level's card (and only it).
macro(expect_page level)
  map_cards()
  parent(_layer "${card_1}")
  string(REPLACE "|" ";" _keys "${_layer}")
  string(JSON _layerText GET "${DUMP}" ${_keys})
  foreach(_n RANGE 1 17)
    string(REGEX MATCH "[0-9]+$" _i "${card_${_n}}")
    string(JSON _s GET "${_layerText}" children ${_i} scaleX)
    if(_n EQUAL ${level} AND NOT _s GREATER 0)
      fail("level ${level}'s card is hidden")
    elseif(NOT _n EQUAL ${level} AND NOT _s EQUAL 0)
      fail("level ${_n}'s card shows (scale ${_s}) on level ${level}'s page")
    endif()
  endforeach()
endmacro()

# lock_keys(<out>): the video-lock keys the store holds, "n=value" each.
function(lock_keys out)
  set(r "")
  get(store store)
  foreach(n RANGE 1 11)
    json_get(v "${store}" "VideoLock_${n}")
    if(NOT v STREQUAL "")
      list(APPEND r "${n}=${v}")
    endif()
  endforeach()
  set(${out} "${r}" PARENT_SCOPE)
endfunction()

# arrows(<next> <previous>): the paths of the map's two arrows.
macro(arrows nextVar prevVar)
  foreach(_a IN LISTS all_setting_next.png)
    field(_flip "${_a}" flipX)
    if(_flip)
      set(${prevVar} "${_a}")
    else()
      set(${nextVar} "${_a}")
    endif()
  endforeach()
endmacro()

# ============================================================================
# Run 1: browsing the map on a fresh store, the host's video failing.
# ============================================================================
string(CONCAT script
  "advance 0.5\ndump ${work}/01-built.json\n"
  "advance 1.45\ntap 711 512\n"                      # 1.95 s: no listener yet
  "advance 0.1\ntap 711 512\ndump ${work}/02-paged.json\n"
  "tap 711 512\n"                                    # during its bounce
  "advance 0.45\ntap 711 512\n"                      # the sound is held for 1 s
  "advance 1.1\ndump ${work}/03-page2.json\n"
  "tap 62 512\nadvance 0.45\ntap 62 512\nadvance 0.45\n"
  "tap 62 512\ndump ${work}/04-page0.json\n"         # dimmed on page 0
  "advance 0.45\ntap 711 512\nadvance 0.45\ntap 711 512\nadvance 1.1\n"
  "tap 384 512\ndump ${work}/05-popup.json\n"        # level 3 is locked
  "tap 500 454\ntap 384 600\n"                       # dismiss, open again
  "tap 500 454\ndump ${work}/06-reopened.json\n"     # dismiss still bouncing
  "advance 0.45\ntap 711 512\n"                      # pages under the popup
  "advance 0.45\ntap 62 512\nadvance 1.1\n"
  "tap 240 454\nadvance 1.5\ndump ${work}/07-watched.json\n"
  "tap 240 454\n"                                    # popup hidden: the card
  "advance 0.1\ndump ${work}/08-loading.json\n"
  "advance 0.1\nkey back\n"                          # input off for 0.5 s
  "advance 0.8\ntap 711 512\n"                       # overlay up: ignored
  "advance 2.9\ndump ${work}/09-half.json\n"
  "advance 3.8333\nkey back\n"                       # 7.8 s after the card
  "advance 1\ndump ${work}/10-menu.json\n"
  "advance 1.2\ntap 411 306\n"                       # the menu's play button
  "advance 7.3\ndump ${work}/11-map.json\n"
  "advance 2.1\ntap 70 945\ndump ${work}/12-home.json\n"
  "advance 2\n")
run_shaadi(browse "${script}" --scene LevelScreen --video-fails
           --final-dump "${work}/13-final.json")

# --- built: every piece in place --------------------------------------------------
load(01-built)
scan("${mapRe}|Level_bg|Level_title|home|Loadingbg|LoadingText[12]|Loadingloding")
expect_scene(LevelScreen)
expect_level(0)
node(layer class LevelScreen)
expect_fields("${layer}" scaleX 1 scaleY 0.8)
entries(methods host method)
expect("the map's banner calls" "${methods}" "loadInterstitialAd;hide_banner_rect;showAd")
lock_keys(keys)
expect("a fresh store holds no lock" "${keys}" "")
# image, x, y, z, opacity, scaleX, scaleY
foreach(row "Level_bg.png;384;512;0;255;1;1.32" "Level_title.png;384;1014;0;255;1;1"
            "home.png;70;1084;0;255;1;1" "Level1.png;384;512;0;255;1;1"
            "Level2.png;384;512;0;255;0;0" "Level17.png;384;512;0;255;0;0")
  list(GET row 0 image)
  list(GET row 1 x)
  list(GET row 2 y)
  list(GET row 3 z)
  list(GET row 4 o)
  list(GET row 5 sx)
  list(GET row 6 sy)
  set(n "${at_${image}}")
  parent(owner "${n}")
  expect("${image} on the map layer" "${owner}" "${layer}")
  expect_fields("${n}" x ${x} y ${y} z ${z} opacity ${o} scaleX ${sx} scaleY ${sy})
endforeach()
arrows(next prev)
expect_fields("${next}" x 711 y 512 z 0 opacity 255 actions 1)
expect_fields("${prev}" x 62 y 512 z 0 opacity 150 actions 1)
set(home "${at_home.png}")
# The wobbles: 0.5 s into a rotate-to of (1 + u) s towards +(1 + 14u)
# degrees (home: 4u), whatever u is drawn.
foreach(row "${next};7.5" "${prev};7.5" "${home};2.5")
  list(GET row 0 n)
  list(GET row 1 most)
  field(r "${n}" rotation)
  if(NOT r GREATER 0.2 OR r GREATER most)
    fail("${n}: rotation ${r} after 0.5 s, want within (0.25, ${most}]")
  endif()
endforeach()
nodes(bands z 100)
foreach(b IN LISTS bands)
  field(t "${b}" type)
  if(t STREQUAL "LayerColor")
    expect_fields("${b}" x 0 y 1154 width 768 height 1024 opacity 255)
    set(sawBand ON)
  endif()
endforeach()
if(NOT sawBand)
  fail("no black band above the frame")
endif()
foreach(n RANGE 1 17)
  map_cards()
set(c "${card_${n}}")
  field(badge "${c}" children 0 image)
  field(o "${c}" children 0 opacity)
  if(n MATCHES "^(3|6|10|15|17)$")
    set(want 255)
  else()
    set(want 0)
  endif()
  expect("level ${n}'s badge" "${badge} ${o}" "video-button.png ${want}")
  expect_fields("${c}|children|0" x 220 y 290 z 0)
endforeach()
expect_popup(0)
parent(progress "${at_Loadingbg.png}")
expect_fields("${progress}" scaleX 0 z 20)
foreach(row "Loadingbg.png;384;512" "LoadingText1.png;384;900" "LoadingText2.png;390;200"
            "Loadingloding.png;390;130")
  list(GET row 0 image)
  list(GET row 1 x)
  list(GET row 2 y)
  set(n "${at_${image}}")
  parent(owner "${n}")
  expect("${image} in the progress overlay" "${owner}" "${progress}")
  expect_fields("${n}" x ${x} y ${y} z 0 scaleX 1)
endforeach()
node(bar type ProgressTimer)
field(barImage "${bar}" image)
expect("progress bar" "${barImage}" "Loadingbar.png")
expect_fields("${bar}" x 250 y 30 percent 0)

# --- paging -------------------------------------------------------------------------
load_map(02-paged)
entries(files audio file TO 2.0)
expect("a tap before 2 s is lost" "${files}" "BackGround.mp3")
entries(files audio file FROM 2.0)
expect("next arrow" "${files}" "nextbutton.mp3;buttonup.mp3")
time_of(t audio file nextbutton.mp3)
expect_near("next arrow answers from 2 s" "${t}" 2.0667 0.02)
get(log log)
string(REGEX MATCHALL "touch end [0-9]+: [0-9.]+, [0-9.]+" ends "${log}")
expect("the developer's touch-end line, from the first touch the map took" "${ends}"
       "touch end 0: 711.00, 512.00")
entries(ids audio id WHERE file nextbutton.mp3)
get(sfx globals SFX)
expect("SFX holds the paging sound" "${sfx}" "${ids}")
expect_page(2)
map_cards()
set(c "${card_2}")
expect_fields("${c}" actions 1)
arrows(next prev)
expect_fields("${next}" actions 2)
expect_fields("${prev}" opacity 255)
node(bg image "Level_bg.png")
expect_fields("${bg}" actions 1)

load_map(03-page2)
expect_page(3)
map_cards()
set(c "${card_3}")
expect_fields("${c}" scaleX 1 actions 0)
node(bg image "Level_bg.png")
expect_fields("${bg}" actions 0)
entries(files audio file FROM 2.07)
expect("a tap in the bounce is ignored; no paging sound within 1 s" "${files}" "buttonup.mp3")

load_map(04-page0)
expect_page(1)
arrows(next prev)
expect_fields("${prev}" opacity 150)
entries(files audio file FROM 3.6)
expect("previous arrow: its sound each time, none when dimmed" "${files}"
       "Back.mp3;buttonup.mp3;Back.mp3;buttonup.mp3")

# --- the popup over level 3 -----------------------------------------------------------
load_map(05-popup)
expect_popup(1)
expect_level(3)
expect_page(3)
node(bg image "Loadingbg.png")
parent(progress "${bg}")
expect_fields("${progress}" scaleX 0)
entries(methods host method)
list(FIND methods ShowRewardedVideo asked)
expect("opening asks for no video" "${asked}" "-1")

get(t05 time)

load_map(06-reopened)
expect_popup(1)
node(dismiss image "VideoButton2.png")
expect_fields("${dismiss}" actions 1)
entries(files audio file FROM ${t05})
expect("dismiss sounds once" "${files}" "buttonup.mp3")
expect_level(3)
map_cards()
set(c "${card_3}")
expect_fields("${c}|children|0" opacity 255)
lock_keys(keys)
expect("dismiss keeps the lock" "${keys}" "")

load_map(07-watched)
expect_popup(0)
expect_scene(LevelScreen)
expect_page(3)
expect_level(3)
map_cards()
set(c "${card_3}")
expect_fields("${c}|children|0" opacity 0)
map_cards()
set(c "${card_6}")
expect_fields("${c}|children|0" opacity 255)
lock_keys(keys)
get(closed store RewardedVideoAdStatus)
get(completed store isVideoCompleted)
expect("watch: level 3 is lock 1, unlocked whatever the video did" "${keys} ${closed} ${completed}"
       "1=ON OFF OFF")
entries(methods host method WHERE method ShowRewardedVideo)
expect("one video asked for" "${methods}" "ShowRewardedVideo")
expect_log("reward ad closed call.")
node(bg image "Loadingbg.png")
parent(progress "${bg}")
expect_fields("${progress}" scaleX 0)

# --- loading level 3, then leaving for the menu 7.8 s in -------------------------
load(13-final)
time_of(tc audio file sparkle.mp3 0)
time_of(tw host method ShowRewardedVideo)
seconds_plus(want "${tw}" 1.5167)
expect_near("the next tap on the card starts it" "${tc}" "${want}" 0.02)

load(08-loading)
expect_level(3)
node(bg image "Loadingbg.png")
parent(progress "${bg}")
field(s "${progress}" scaleX)
if(s LESS 0.4 OR s GREATER 0.7)
  fail("progress overlay 0.1 s into its 0.2-s grow: scale ${s}")
endif()
node(bar type ProgressTimer)
expect_fields("${bar}" percent 0)
node(spark file ToolCompleteParticle.plist)
expect_fields("${spark}" x 384 y 512 z 1000)
entries(methods host method FROM ${tc})
expect("level start banners" "${methods}" "hide_banner;showAd_rect")

load_map(09-half)
expect_scene(LevelScreen)
expect_page(3)
node(bar type ProgressTimer)
field(pct "${bar}" percent)
if(pct LESS 48 OR pct GREATER 52)
  fail("progress 3.95 s after the tap (0.2 s delay, 7.5 s fill): ${pct}%")
endif()

load(10-menu)
expect_scene(MainScreen)
expect_level(1)

load(13-final)
seconds_plus(want "${tc}" 7.7)
time_of(t host method hide_banner_rect 1)
expect_near("progress full, banners back" "${t}" "${want}" 0.02)
entries(methods host method WHERE method loadInterstitialAd)
expect("a level left loading never starts (launch request only)" "${methods}"
       "loadInterstitialAd")
entries(ops audio op WHERE op effect.stopAll)
expect("no LevelRedirect ran" "${ops}" "")

load_map(11-map)
get(t11 time)
expect_scene(LevelScreen)
expect_level(1)
expect_page(1)
map_cards()
set(c "${card_3}")
expect_fields("${c}|children|0" opacity 0)

load(12-home)
expect_scene(MainScreen)
seconds_plus(t11 "${t11}" 2.0)
entries(files audio file FROM ${t11})
list(GET files 0 first)
expect("home taps" "${first}" "buttonup.mp3")

# ============================================================================
# Run 2: every level from its card (all five unlocked) and back by the back
# key to its own page.
# ============================================================================
file(WRITE "${work}/unlocked.json"
     "{\"VideoLock_1\": true, \"VideoLock_2\": true, \"VideoLock_3\": true, "
     "\"VideoLock_4\": true, \"VideoLock_5\": true}\n")
set(firstScenes View4_MemoryGame CallView CardView MenSpa MenHaldi MenDressup HandMehandi
    LegMehandi SpaView Haldi MakeupView DressupView CarView BaratSwagat Nikah Bidaai BedRoom)
set(script "advance 2.1\n")
foreach(n RANGE 1 17)
  if(n GREATER 1)
    string(APPEND script "tap 711 512\nadvance 0.5\n")
  endif()
  if(n EQUAL 7)
    # Hand mehandi takes touches 0.2 s after it is built, but none reach it
    # before the 1-s fade is over: a tool tap 0.9 s in is lost, 1.05 s in not.
    string(APPEND script "tap 384 512\nadvance 9.0833\ntap 180 933\nadvance 0.1333\n"
           "tap 180 933\ndump ${work}/l${n}.json\n")
  else()
    string(APPEND script "tap 384 512\nadvance 9.3\ndump ${work}/l${n}.json\n")
  endif()
  string(APPEND script "advance 6\nkey back\nadvance 9.1\ndump ${work}/m${n}.json\nadvance 2.1\n")
endforeach()
string(APPEND script "tap 711 512\ndump ${work}/m-end.json\n")
run_shaadi(levels "${script}" --scene LevelScreen --store "${work}/unlocked.json")

foreach(n RANGE 1 17)
  math(EXPR i "${n} - 1")
  list(GET firstScenes ${i} want)
  load(l${n})
  expect_scene(${want})
  expect_level(${n})
  load_map(m${n})
  expect_scene(LevelScreen)
  expect_page(${n})
endforeach()

load(l1)
time_of(tc audio file sparkle.mp3 0)
seconds_plus(want "${tc}" 8.2)
time_of(t host method loadInterstitialAd 1)
expect_near("LevelRedirect 0.5 s after the overlay went" "${t}" "${want}" 0.02)
time_of(t audio op effect.stopAll)
expect_near("LevelRedirect stops the effects" "${t}" "${want}" 0.02)
entries(methods host method WHERE method ShowInterstitialAd)
expect("no interstitial on the way in" "${methods}" "")

load(l7)
# The redirect into level 7 is the launch's request plus two per level
# (LevelRedirect's and the scene's own) later.
time_of(tr host method loadInterstitialAd 13)
seconds_plus(from "${tr}" 0.5)
entries(files audio file WHERE op effect.play FROM ${from})
expect("input reaches the level after its 1-s fade" "${files}" "buttonup.mp3")
entries(ts audio t WHERE file buttonup.mp3 FROM ${from})
seconds_plus(want "${tr}" 1.0333)
expect_near("the tool tap after the fade" "${ts}" "${want}" 0.02)

load_map(m-end)
arrows(next prev)
expect_fields("${next}" opacity 150)
expect_fields("${prev}" opacity 255)
expect_page(17)
time_of(t audio file nextbutton.mp3 16)
expect("the next arrow is dimmed on page 16" "${t}" "-1")

# ============================================================================
# Run 3: a fresh store; the farewell's next button leads into the locked
# bedroom without a popup; its home button opens the map on page 16, and
# the five locks are watched open from there, card by card.
# ============================================================================
string(CONCAT script
  "advance 8.6\ntap 708 945\nadvance 7.2\ndump ${work}/c1.json\n"
  "advance 2.1\ntap 60 945\nadvance 7.2\ndump ${work}/c2.json\n"
  "advance 2.1\ntap 384 512\ntap 240 454\ndump ${work}/c17.json\n")
foreach(row "15;2" "10;5" "6;4" "3;3")
  list(GET row 0 level)
  list(GET row 1 pages)
  foreach(i RANGE 1 ${pages})
    string(APPEND script "advance 0.45\ntap 62 512\n")
  endforeach()
  string(APPEND script "advance 1.1\ntap 384 512\ndump ${work}/p${level}.json\n"
         "tap 240 454\ndump ${work}/c${level}.json\n")
endforeach()
run_shaadi(chain "${script}" --scene Bidaai)

load(c1)
expect_scene(BedRoom)
expect_level(17)
lock_keys(keys)
entries(methods host method WHERE method ShowRewardedVideo)
expect("the chain enters a locked level without asking" "${keys}${methods}" "")

load_map(c2)
expect_scene(LevelScreen)
expect_level(17)
expect_page(17)
arrows(next prev)
expect_fields("${next}" opacity 150)
expect_fields("${prev}" opacity 255)
map_cards()
set(c "${card_17}")
expect_fields("${c}|children|0" opacity 255)

set(keys "")
foreach(row "17;5" "15;4" "10;3" "6;2" "3;1")
  list(GET row 0 level)
  list(GET row 1 lock)
  if(NOT level EQUAL 17)
    load_map(p${level})
    expect_popup(1)
    expect_level(${level})
  endif()
  load_map(c${level})
  expect_popup(0)
  expect_page(${level})
  map_cards()
set(c "${card_${level}}")
  expect_fields("${c}|children|0" opacity 0)
  list(PREPEND keys "${lock}=ON")
  list(SORT keys COMPARE NATURAL)
  lock_keys(got)
  expect("level ${level} is lock ${lock}" "${got}" "${keys}")
endforeach()
foreach(n RANGE 1 17)
  map_cards()
set(c "${card_${n}}")
  expect_fields("${c}|children|0" opacity 0)
endforeach()

# ============================================================================
# Run 4: the popups of the five scenes that lock items. Each opens on a
# locked item, stays put under taps elsewhere, closes with the dismiss
# button keeping the lock, opens again and is watched: the item group and
# its key unlock at the tap.
# ============================================================================
# scene, lock, the script up to the locked item ("|" between lines), where
# the item is tapped, its image's prefix, its opacity while the popup is open
set(cases
  "HandMehandi,7,advance 0.3|tap 180 933|advance 0.8,560 933,HM_MehandiThumb,255"
  "LegMehandi,8,advance 0.3|tap 180 933|advance 0.8,560 933,LM_MehandiThumb,255"
  "MakeupView,9,advance 1.2|tap 213 186|advance 1.1,689 622,MV_panelItem_1_,255"
  "DressupView,11,advance 2.1|tap 64 607|advance 1.1,64 607,GDV_SidePanel2_Item,255"
  "MenDressup,6,advance 2.1|tap 140 118|advance 1.1,60 598,MDV_Panel1_Thumb,150")
foreach(case IN LISTS cases)
  string(REPLACE "," ";" case "${case}")
  list(GET case 0 scene)
  list(GET case 1 lock)
  list(GET case 2 reach)
  list(GET case 3 item)
  list(GET case 4 prefix)
  list(GET case 5 openOpacity)
  string(REPLACE "|" "\n" reach "${reach}")
  set(w "${work}/${scene}")
  string(CONCAT script "${reach}\ntap ${item}\ndump ${w}-open.json\n"
         "tap 60 945\ntap 700 60\ndump ${w}-still.json\n"
         "tap 500 454\nadvance 0.5\ndump ${w}-dismissed.json\n"
         "tap ${item}\nadvance 0.5\ntap 240 454\ndump ${w}-watched.json\n")
  run_shaadi(${scene} "${script}" --scene ${scene} --store "${w}-store.json")

  # Item k's opacity and its badge's (the item's one child), from the
  # item's own text.
  macro(item_state k)
    string(REPLACE "|" ";" _keys "${at_${prefix}${k}.png}")
    string(JSON _it GET "${DUMP}" ${_keys})
    string(JSON itemImage GET "${_it}" image)
    string(JSON itemOpacity GET "${_it}" opacity)
    string(JSON badgeImage GET "${_it}" children 0 image)
    string(JSON badge GET "${_it}" children 0 opacity)
    expect("${scene}: item ${k} and its badge" "${itemImage} ${badgeImage}"
           "${prefix}${k}.png video-button.png")
  endmacro()

  set(stage "${scene}")
  load(${scene}-open)
  # The same nodes keep their paths through the run (checked by image).
  scan("${popupRe}|${prefix}[0-9]+|MV_panelItem_7_[0-9]+")
  expect_scene(${scene})
  expect_popup(1)
  item_state(2)
  expect("${scene}: item and badge with the popup open" "${itemOpacity} ${badge}"
         "${openOpacity} 255")
  lock_keys(keys)
  expect("${scene}: no key yet" "${keys}" "")

  entries(before audio id WHERE op effect.play)

  load(${scene}-still)
  expect_scene(${scene})
  expect_popup(1)
  entries(after audio id WHERE op effect.play)
  entries(methods host method FROM 0.05)
  expect("${scene}: taps beside the buttons (home included) do nothing" "${after} ${methods}"
         "${before} ")

  load(${scene}-dismissed)
  expect_popup(0)
  item_state(2)
  expect("${scene}: dismiss keeps the badge" "${badge}" "255")
  lock_keys(keys)
  expect("${scene}: dismiss keeps the lock" "${keys}" "")

  load(${scene}-watched)
  expect_popup(0)
  lock_keys(keys)
  expect("${scene}: watch unlocks lock ${lock}" "${keys}" "${lock}=ON")
  get(closed store RewardedVideoAdStatus)
  get(completed store isVideoCompleted)
  expect("${scene}: reward keys reset before the video" "${closed} ${completed}" "OFF OFF")
  entries(methods host method WHERE method ShowRewardedVideo)
  expect("${scene}: one video" "${methods}" "ShowRewardedVideo")
  time_of(tv host method ShowRewardedVideo)
  entries(files audio file WHERE op effect.play FROM ${tv})
  expect("${scene}: the watch button's sound" "${files}" "buttonup.mp3")
  foreach(k RANGE 1 10)
    item_state(${k})
    expect("${scene}: item ${k} after the watch" "${itemOpacity} ${badge}" "255 0")
  endforeach()
  if(scene STREQUAL "MakeupView")
    # Its two locks are separate: category 7 is still locked.
    set(prefix MV_panelItem_7_)
    foreach(k 2 4 10)
      item_state(${k})
      expect("category 7's item ${k}" "${itemOpacity} ${badge}" "150 255")
    endforeach()
  endif()
endforeach()

# An unlock lasts: the hand mehandi built again on the same store shows no
# badge.
run_shaadi(again "advance 0.3\ndump ${work}/again.json\n" --scene HandMehandi
           --store "${work}/HandMehandi-store.json")
load(again)
foreach(k 2 4 10)
  set(it "${at_HM_MehandiThumb${k}.png}")
  expect_fields("${it}|children|0" opacity 0)
endforeach()
