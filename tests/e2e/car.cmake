# Level 13 from the level map: the decoration alone never completes, the
# sixth tap comes round to design 1, the car completes it once, later taps
# still cycle, and the next button leads on to the baraat welcome.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.

set(work "${OUT}/car")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# --- dump helpers -----------------------------------------------------------
# A found node is its list of JSON keys from the root, joined with "|".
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

# nodes(<out> <key> <value>): every node of DUMP whose <key> is <value>.
function(nodes out key value)
  set(FOUND "")
  _walk("tree" "${key}" "${value}")
  set(${out} "${FOUND}" PARENT_SCOPE)
endfunction()

function(field out flat)
  string(REPLACE "|" ";" path "${flat}")
  string(JSON v GET "${DUMP}" ${path} ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

function(parent out flat)
  string(REGEX REPLACE "\\|children\\|[0-9]+$" "" p "${flat}")
  set(${out} "${p}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${stage}: ${what}: got '${got}', want '${want}'")
  endif()
endfunction()

function(expect_num what got want)
  if(NOT got EQUAL want)
    message(FATAL_ERROR "${stage}: ${what}: got '${got}', want ${want}")
  endif()
endfunction()

# expect_fields(<flat> key value key value ...)
function(expect_fields flat)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} k)
    list(GET args ${j} v)
    field(got "${flat}" ${k})
    expect_num("${flat} ${k}" "${got}" "${v}")
  endforeach()
endfunction()

function(load name)
  set(stage "${name}" PARENT_SCOPE)
  file(READ "${work}/${name}.json" d)
  set(DUMP "${d}" PARENT_SCOPE)
endfunction()

# count(<out> <key> <value>)
function(count out key value)
  nodes(found "${key}" "${value}")
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# --- the run -------------------------------------------------------------------
# Design-frame points (the level layer is squeezed to 0.8 about y 512): car
# thumbnail (646, 802.4), decoration thumbnail (115, 802.4), next button
# (709, 894.4). The scene is built 8.2 s after its card is tapped and takes
# touches 2 s later.
set(script "advance 2.1\n")
foreach(i RANGE 1 12)  # page 0 -> page 12 (level 13)
  string(APPEND script "tap 711 512\nadvance 0.5\n")
endforeach()
string(APPEND script "
dump ${work}/0-map.json
tap 384 512
advance 10.4
dump ${work}/1-entered.json
")
foreach(i RANGE 1 6)
  string(APPEND script "tap 115 802.4\nadvance 0.1\n")
endforeach()
string(APPEND script "
advance 0.5
dump ${work}/2-decoration-only.json
tap 646 802.4
advance 0.1
dump ${work}/3-done.json
tap 646 802.4
advance 0.1
tap 115 802.4
advance 0.5
dump ${work}/4-still-cycling.json
tap 709 894.4
advance 7.2
dump ${work}/5-left.json
")
file(WRITE "${work}/script.txt" "${script}")

execute_process(
  COMMAND "${SHAADI}" --headless --scene LevelScreen --script "${work}/script.txt"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "shaadi failed (${rc}):\n${out}\n${err}")
endif()

# --- the stages ------------------------------------------------------------------
load(0-map)
string(JSON scene GET "${DUMP}" scene)
expect("scene" "${scene}" "LevelScreen")

load(1-entered)
string(JSON scene GET "${DUMP}" scene)
expect("scene" "${scene}" "CarView")
string(JSON level GET "${DUMP}" globals whichLevel)
expect_num("whichLevel" "${level}" 13)
string(JSON missing GET "${DUMP}" missingAssets)
expect("missing assets" "${missing}" "[]")
nodes(bg image "Car_BG.png")
expect_fields("${bg}" x 384 y 512 z 0 scaleY 1.27)
nodes(t "image" "Car_PanelThumb1.png")
expect_fields("${t}" x 646 y 875 z 6 scaleX 1)
nodes(t "image" "Car_PanelThumb2.png")
expect_fields("${t}" x 115 y 875 z 6 scaleX 1)
nodes(car image "Car_UseCar0.png")
expect_fields("${car}" x 391 y 201 z 1 opacity 255)
field(v "${car}" visible)
expect("car visible" "${v}" "ON")
parent(carLayer "${car}")
expect_fields("${carLayer}" x 0 y -130 z 5)
nodes(deco image "Car_Decoration4.png")
expect_fields("${deco}" x 394 y 226 z 1)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "OFF")
nodes(girls image "Car_Girls1.png")
if(NOT girls)
  nodes(girls image "Car_Girls2.png")
endif()
expect_fields("${girls}" x 415 y 401 z 0 actions 1)
nodes(home image "setting_Menu.png")
expect_fields("${home}" x 53 y 990 z 10 scaleX 1)
nodes(next image "setting_next.png")
expect_fields("${next}" x 709 y 990 z 10 scaleX 1 opacity 0 actions 0)

load(2-decoration-only)
count(n image "Car_Decoration1.png")
expect_num("decoration 1 after six taps" "${n}" 1)
nodes(deco image "Car_Decoration1.png")
expect_fields("${deco}" opacity 254)
field(v "${deco}" visible)
expect("decoration visible" "${v}" "ON")
nodes(car image "Car_UseCar0.png")
expect_fields("${car}" opacity 255)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 0)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 6)
nodes(next image "setting_next.png")
expect_fields("${next}" opacity 0 actions 0)

load(3-done)
nodes(car image "Car_UseCar1.png")
expect_fields("${car}" opacity 254)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 1)
nodes(next image "setting_next.png")
expect_fields("${next}" opacity 255 actions 1)

load(4-still-cycling)
count(n image "Car_UseCar2.png")
expect_num("car 2" "${n}" 1)
count(n image "Car_Decoration2.png")
expect_num("decoration 2" "${n}" 1)
count(n file "flowerFall_Main1.plist")
expect_num("celebrations" "${n}" 1)
count(n file "ToolCompleteParticle.plist")
expect_num("sparkles" "${n}" 9)

load(5-left)
string(JSON scene GET "${DUMP}" scene)
expect("scene" "${scene}" "BaratSwagat")
string(JSON level GET "${DUMP}" globals whichLevel)
expect_num("whichLevel" "${level}" 14)
