# Level 17 from the level map: milk, gift and chocolate brought to the
# pointer, the curtains close after the second treat, the next button never
# shows, and the back key leads back to the map.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

set(work "${OUT}/bedroom")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- dump helpers -----------------------------------------------------------
# Paths into the dump are lists of JSON keys; a found path is returned with
# "|" between its keys so that several fit in one CMake list.
function(_walk path key value)
  string(JSON got ERROR_VARIABLE err GET "${DUMP}" ${path} ${key})
  if(NOT err AND "${got}" STREQUAL "${value}")
    string(REPLACE ";" "|" flat "${path}")
    list(APPEND FOUND "${flat}")
  endif()
  string(JSON n ERROR_VARIABLE err LENGTH "${DUMP}" ${path} children)
  if(NOT err AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      _walk("${path};children;${i}" "${key}" "${value}")
    endforeach()
  endif()
  set(FOUND "${FOUND}" PARENT_SCOPE)
endfunction()

# nodes(<out> <dump file> <key> <value>): every node whose <key> is <value>.
function(nodes out dumpFile key value)
  file(READ "${dumpFile}" DUMP)
  set(FOUND "")
  _walk("tree" "${key}" "${value}")
  set(${out} "${FOUND}" PARENT_SCOPE)
endfunction()

# field(<out> <dump file> <flat path> <key...>)
function(field out dumpFile flat)
  file(READ "${dumpFile}" DUMP)
  string(REPLACE "|" ";" path "${flat}")
  string(JSON v GET "${DUMP}" ${path} ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# The first node showing <image>.
function(node out dumpFile image)
  nodes(found "${dumpFile}" image "${image}")
  if(NOT found)
    message(FATAL_ERROR "${dumpFile}: no node shows ${image}")
  endif()
  list(GET found 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${what}: got '${got}', want '${want}'")
  endif()
endfunction()

function(expect_num what got want)
  if(NOT got EQUAL want)
    message(FATAL_ERROR "${what}: got '${got}', want ${want}")
  endif()
endfunction()

# The pointer's picture changes as it animates.
function(pointer out dumpFile)
  set(all "")
  foreach(i 1 2 3)
    nodes(found "${dumpFile}" image "Indication${i}.png")
    list(APPEND all ${found})
  endforeach()
  list(LENGTH all n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "${dumpFile}: ${n} pointers")
  endif()
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

function(expect_at what dumpFile flat x y)
  field(gx "${dumpFile}" "${flat}" x)
  field(gy "${dumpFile}" "${flat}" y)
  if(NOT (gx EQUAL x AND gy EQUAL y))
    message(FATAL_ERROR "${what}: at (${gx}, ${gy}), want (${x}, ${y})")
  endif()
endfunction()

function(expect_log dumpFile line)
  file(READ "${dumpFile}" DUMP)
  string(JSON log GET "${DUMP}" log)
  string(FIND "${log}" "\"${line}\"" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${dumpFile}: no log line '${line}'")
  endif()
endfunction()

# --- the run -------------------------------------------------------------------
# Level 17 is opened by a rewarded video; the store carries the unlock.
file(WRITE "${work}/store.json" "{\"VideoLock_5\": true}\n")

# Design-frame points for layer points (x, y): (x, 512 + 0.8 (y - 512)).
# glass (182, 62) to its pointer (256, 479); the gift (229, 367) and the
# chocolate (524, 23) ride 100 above the finger, so the finger ends 100
# below their pointers (516, 374) and (499, 448).
set(script "advance 2.1\n")
foreach(i RANGE 1 16)  # page 0 -> page 16 (level 17)
  string(APPEND script "tap 711 512\nadvance 0.5\n")
endforeach()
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
file(WRITE "${work}/script.txt" "${script}")

execute_process(
  COMMAND "${SHAADI}" --headless --scene LevelScreen --store "${work}/store.json"
          --script "${work}/script.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shaadi failed (${rc}):\n${out}\n${err}")
endif()

# --- the stages ------------------------------------------------------------------
set(d "${work}/1-entered.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("entered scene" "${scene}" "BedRoom")
string(JSON level GET "${DUMP}" globals whichLevel)
expect_num("whichLevel" "${level}" 17)
# The bedroom's own order of advertisement calls, last in the host log.
string(JSON n LENGTH "${DUMP}" host)
set(calls "")
foreach(k 3 2 1)
  math(EXPR i "${n} - ${k}")
  string(JSON m GET "${DUMP}" host ${i} method)
  list(APPEND calls "${m}")
endforeach()
expect("build's host calls" "${calls}" "hide_banner_rect;showAd;loadInterstitialAd")
node(bg "${d}" "Bed_bg.png")
field(s "${d}" "${bg}" scaleY)
expect_num("background scale" "${s}" 1.3)
node(gift "${d}" "Bed_PanelGift.png")
pointer(p "${d}")
expect_at("pointer on the gift" "${d}" "${p}" 229 407)
node(left "${d}" "Bed_Curtain1.png")
node(right "${d}" "Bed_Curtain2.png")
expect_at("left curtain open" "${d}" "${left}" -130 561)
expect_at("right curtain open" "${d}" "${right}" 1268 561)
node(congrats "${d}" "Bed_congratulation.png")
field(s "${d}" "${congrats}" scaleX)
expect_num("congratulation hidden" "${s}" 0)
node(next "${d}" "setting_next.png")

set(d "${work}/2-milk.json")
node(milk "${d}" "Bed_milk.png")
field(s "${d}" "${milk}" scaleY)
expect_num("milk drunk" "${s}" 0)
node(glass "${d}" "Bed_Glass.png")
expect_at("glass back on the shelf" "${d}" "${glass}" 182 62)
pointer(p "${d}")
expect_at("pointer back on the gift" "${d}" "${p}" 229 407)
expect_log("${d}" "Level1")

set(d "${work}/3-gift.json")
expect_at("gift given" "${d}" "${gift}" 507 345)
field(o "${d}" "${gift}" opacity)
expect_num("gift faded" "${o}" 0)
pointer(p "${d}")
expect_at("pointer parked" "${d}" "${p}" 100000 100000)

set(d "${work}/4-ending.json")
expect_log("${d}" "Level2")
expect_at("left curtain closed" "${d}" "${left}" 190 561)
expect_at("right curtain closed" "${d}" "${right}" 575 561)
field(o "${d}" "${congrats}" opacity)
expect_num("congratulation shown" "${o}" 255)
field(a "${d}" "${congrats}" actions)
expect_num("congratulation pulsing" "${a}" 1)
nodes(flowers "${d}" file "flowerFall_Main1.plist")
list(LENGTH flowers nf)
expect_num("celebrations" "${nf}" 1)

set(d "${work}/5-no-next.json")
file(READ "${d}" DUMP)
field(s "${d}" "${next}" scaleX)
expect_num("next button never shows" "${s}" 0)
field(a "${d}" "${next}" actions)
expect_num("next button idle" "${a}" 0)
string(JSON audio GET "${DUMP}" audio)
if(audio MATCHES "next level.mp3")
  message(FATAL_ERROR "the hidden next button took a tap")
endif()

set(d "${work}/6-left.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("left for" "${scene}" "LevelScreen")
