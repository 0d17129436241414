# Level 15 from the level map: the ceremony plays, both pens sign, the
# celebration comes and the next button leads on to the bidaai.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

set(work "${OUT}/nikah")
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

# --- the run -------------------------------------------------------------------
# Level 15 is opened by a rewarded video; the store carries the unlock.
file(WRITE "${work}/store.json" "{\"VideoLock_4\": true}\n")

# Design-frame points: the level layer is squeezed to 0.8 about y 512. Touch
# stays off for 6 s after each signature, so the next button is tapped after
# that.
set(script "
advance 2.1
")
foreach(i RANGE 1 14)  # page 0 -> page 14 (level 15)
  string(APPEND script "tap 711 512\nadvance 0.5\n")
endforeach()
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
file(WRITE "${work}/script.txt" "${script}")

execute_process(
  COMMAND "${SHAADI}" --headless --scene LevelScreen --store "${work}/store.json"
          --script "${work}/script.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shaadi failed (${rc}):\n${out}\n${err}")
endif()

# --- the stages ------------------------------------------------------------------
set(d "${work}/0-map.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("map scene" "${scene}" "LevelScreen")

set(d "${work}/1-entered.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("entered scene" "${scene}" "Nikah")
string(JSON level GET "${DUMP}" globals whichLevel)
expect_num("whichLevel" "${level}" 15)
node(certi "${d}" "Nikah_Certi.png")
string(REGEX REPLACE "\\|children\\|[0-9]+$" "" signLayer "${certi}")
field(s "${d}" "${signLayer}" scaleX)
expect_num("sign layer closed" "${s}" 0)
foreach(img Nikah_Popup0.png Nikah_Popup1.png setting_next.png)
  node(n "${d}" "${img}")
  field(s "${d}" "${n}" scaleX)
  expect_num("${img} hidden" "${s}" 0)
endforeach()
foreach(img Nikah_Bg1.png Certi_bg.png)
  node(n "${d}" "${img}")
  field(s "${d}" "${n}" scaleY)
  expect_num("${img} tall-screen scale" "${s}" 1.27)
endforeach()
# The frame's own background is parked out of play; the ceremony layer's
# backgrounds are the ones on screen.
nodes(bgs "${d}" image "Nikah_Bg2.png")
set(parked 0)
foreach(n IN LISTS bgs)
  field(x "${d}" "${n}" x)
  field(z "${d}" "${n}" z)
  if(x EQUAL 100000 AND z EQUAL 1)
    math(EXPR parked "${parked} + 1")
  endif()
endforeach()
expect_num("parked frame backgrounds" "${parked}" 1)

set(d "${work}/2-certificate.json")
file(READ "${d}" DUMP)
field(s "${d}" "${signLayer}" scaleX)
expect_num("sign layer open" "${s}" 1.0)
# The six questions and answers, in order.
set(voices "")
string(JSON n LENGTH "${DUMP}" audio)
math(EXPR last "${n} - 1")
foreach(i RANGE ${last})
  string(JSON op GET "${DUMP}" audio ${i} op)
  string(JSON f ERROR_VARIABLE e GET "${DUMP}" audio ${i} file)
  if(op STREQUAL "effect.play" AND (f MATCHES "nikah" OR f MATCHES "Yes"))
    list(APPEND voices "${f}")
  endif()
endforeach()
set(brideQ "Are you want to do nikah with zuvan kelo.mp3")
set(groomQ "Are You Want to do nikah with mirel kelo.mp3")
set(want "${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3;${brideQ};GirlYes.mp3")
list(APPEND want "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3 "${groomQ}" BoyYes.mp3)
expect("voices" "${voices}" "${want}")

set(d "${work}/3-first-signed.json")
node(sign1 "${d}" "Nikah_Sign1.png")
field(s "${d}" "${sign1}" scaleX)
expect_num("signature 1 drawn" "${s}" 1.0)
node(sign2 "${d}" "Nikah_Sign2.png")
field(s "${d}" "${sign2}" scaleX)
expect_num("signature 2 not yet" "${s}" 0)
nodes(pens "${d}" image "Nikah_Certipen.png")
list(GET pens 0 pen1)
list(GET pens 1 pen2)
field(x "${d}" "${pen1}" x)
expect_num("pen 1 out of sight" "${x}" 100000.0)
field(x "${d}" "${pen2}" x)
expect_num("pen 2 at home" "${x}" 669.0)
nodes(flowers "${d}" file "flowerFall_Main1.plist")
expect("no celebration after one signature" "${flowers}" "")

set(d "${work}/4-done.json")
foreach(sign ${sign1} ${sign2})
  field(s "${d}" "${sign}" scaleX)
  expect_num("signature drawn" "${s}" 1.0)
endforeach()
nodes(flowers "${d}" file "flowerFall_Main1.plist")
list(LENGTH flowers nf)
expect_num("celebrations" "${nf}" 1)
node(next "${d}" "setting_next.png")
field(a "${d}" "${next}" actions)
expect_num("next button pulsing" "${a}" 1)
field(s "${d}" "${next}" scaleX)
if(s LESS 0.85)
  message(FATAL_ERROR "next button not grown: scale ${s}")
endif()

set(d "${work}/5-left.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("next scene" "${scene}" "Bidaai")
string(JSON host GET "${DUMP}" host)
if(NOT host MATCHES "ShowInterstitialAd")
  message(FATAL_ERROR "no interstitial on leaving")
endif()
