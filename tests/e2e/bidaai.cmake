# Level 16 from the level map: the opening zoom, the car driving off, the
# next button out of reach until the finale, then on to the bedroom.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

set(work "${OUT}/bidaai")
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
# The level starts 8.2 s after its card is tapped (0.2 + 7.5 s of progress,
# 0.5 s more); the times in the comments are the scene's own.
set(script "advance 2.1\n")
foreach(i RANGE 1 15)  # page 0 -> page 15 (level 16)
  string(APPEND script "tap 711 512\nadvance 0.5\n")
endforeach()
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
file(WRITE "${work}/script.txt" "${script}")

execute_process(
  COMMAND "${SHAADI}" --headless --scene LevelScreen --script "${work}/script.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shaadi failed (${rc}):\n${out}\n${err}")
endif()

# --- the stages ------------------------------------------------------------------
set(d "${work}/1-zooming.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("entered scene" "${scene}" "Bidaai")
string(JSON level GET "${DUMP}" globals whichLevel)
expect_num("whichLevel" "${level}" 16)
string(JSON sx GET "${DUMP}" tree children 0 scaleX)
if(NOT (sx GREATER 1.0 AND sx LESS 2.0))
  message(FATAL_ERROR "opening zoom: layer scale ${sx}")
endif()
node(bg "${d}" "bidai_bg.png")
field(s "${d}" "${bg}" scaleY)
expect_num("background tall-screen scale" "${s}" 1.27)
node(car "${d}" "bidaai_Car.png")
field(x "${d}" "${car}" x)
expect_num("car waiting" "${x}" 505)
node(next "${d}" "setting_next.png")
field(s "${d}" "${next}" scaleX)
expect_num("next button hidden" "${s}" 0)

set(d "${work}/2-car-leaving.json")
file(READ "${d}" DUMP)
string(JSON sx GET "${DUMP}" tree children 0 scaleX)
string(JSON sy GET "${DUMP}" tree children 0 scaleY)
expect_num("zoom ends at full width" "${sx}" 1.0)
expect_num("zoom ends squeezed" "${sy}" 0.8)
field(x "${d}" "${car}" x)
if(NOT (x LESS 505 AND x GREATER -1505))
  message(FATAL_ERROR "car not on its way: x ${x}")
endif()
field(s "${d}" "${next}" scaleX)
expect_num("next button still hidden" "${s}" 0)
string(JSON audio GET "${DUMP}" audio)
if(audio MATCHES "next level.mp3")
  message(FATAL_ERROR "the hidden next button took a tap")
endif()
nodes(tagged "${d}" tag 1)
expect("no loading overlay" "${tagged}" "")
nodes(flowers "${d}" file "flowerFall_Main1.plist")
expect("no finale yet" "${flowers}" "")

set(d "${work}/3-finale.json")
field(x "${d}" "${car}" x)
expect_num("car gone" "${x}" -1505)
nodes(flowers "${d}" file "flowerFall_Main1.plist")
list(LENGTH flowers nf)
expect_num("celebrations" "${nf}" 1)
field(a "${d}" "${next}" actions)
expect_num("next button pulsing" "${a}" 1)
field(s "${d}" "${next}" scaleX)
if(s LESS 0.85)
  message(FATAL_ERROR "next button not grown: scale ${s}")
endif()

set(d "${work}/4-left.json")
file(READ "${d}" DUMP)
string(JSON scene GET "${DUMP}" scene)
expect("next scene" "${scene}" "BedRoom")
string(JSON host GET "${DUMP}" host)
if(NOT host MATCHES "ShowInterstitialAd")
  message(FATAL_ERROR "no interstitial on leaving")
endif()
