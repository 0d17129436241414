# The headless runner end to end, on the engine's own test scene: a script of
# advance, tap and dump lines; the dump's top-level fields and a node's
# fields; a malformed line failing with its line number; and two runs with
# the same seed giving the same dump.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
cmake_minimum_required(VERSION 3.25)

foreach(v SHAADI SRC OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "runner.cmake needs -D${v}=...")
  endif()
endforeach()
include(${SRC}/tests/e2e/lib/dump.cmake)
set(work "${OUT}/runner")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(stage runner)

# run(<name> <script text> <result var> <stderr var>)
function(run name text rc_var err_var)
  try_shaadi(rc err ${name} "${text}" --scene EngineTestScene --seed 7)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# need(<out> GET|TYPE <json> <path...>): the value or its JSON type; fails
# the test when the path is missing.
function(need out mode json)
  string(JSON value ERROR_VARIABLE err ${mode} "${json}" ${ARGN})
  if(err)
    fail("no ${ARGN} in the dump: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# find_child(<out> <node json> <field> <value>): the first child whose field
# has that value (compared as text), or fails.
function(find_child out node field want)
  string(JSON n LENGTH "${node}" children)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON child GET "${node}" children ${i})
      string(JSON v ERROR_VARIABLE err GET "${child}" ${field})
      if(NOT err AND "${v}" STREQUAL "${want}")
        set(${out} "${child}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
  fail("no child with ${field} = ${want}")
endfunction()

# --- 1. a scripted run and its dumps ------------------------------------------
# The orange box of the test scene spans (324..444, 120..240); a tap on it
# makes it jump.
run(tap "# the engine test scene\n\nadvance 0.5\ndump ${work}/before.json\ntap 384 180   # the box\nadvance 0.1\ndump ${work}/after.json\n" rc err)
if(NOT rc EQUAL 0)
  fail("the scripted run failed (${rc}): ${err}")
endif()
read_dump(before "${work}/before.json")
read_dump(after "${work}/after.json")

# expect_types(<what> <json> <key> <type> [<key> <type>...])
function(expect_types what json)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs name type)
    need(t TYPE "${json}" ${name})
    if(NOT t STREQUAL type)
      fail("${what} '${name}' is ${t}, not ${type}")
    endif()
  endwhile()
endfunction()

expect_types("top-level" "${after}" time NUMBER scene STRING globals OBJECT store OBJECT
             audio ARRAY host ARRAY log ARRAY missingAssets ARRAY tree OBJECT)
need(scene GET "${after}" scene)
if(NOT scene STREQUAL "EngineTestScene")
  fail("scene is '${scene}'")
endif()
# 0.5 s, the tap's frame, 0.1 s: 37 frames of 1/60 s.
need(time GET "${after}" time)
if(NOT time EQUAL 0.6167)
  fail("time is ${time}, not 0.6167")
endif()
need(rootType GET "${after}" tree type)
if(NOT rootType STREQUAL "Scene")
  fail("the tree's root is a ${rootType}")
endif()

# Every node carries the common fields.
need(layer GET "${after}" tree children 0)
need(cls GET "${layer}" class)
if(NOT cls STREQUAL "EngineTestScene")
  fail("the scene's layer is of class '${cls}'")
endif()
expect_types("node field" "${layer}" type STRING x NUMBER y NUMBER anchorX NUMBER
             anchorY NUMBER width NUMBER height NUMBER scaleX NUMBER scaleY NUMBER
             rotation NUMBER opacity NUMBER visible BOOLEAN tag NUMBER z NUMBER
             actions NUMBER world ARRAY children ARRAY)

# The box (the coloured layer at z 2): at rest before the tap, in the air
# with its jump running after it.
need(layerBefore GET "${before}" tree children 0)
find_child(boxBefore "${layerBefore}" z 2)
find_child(box "${layer}" z 2)
foreach(node boxBefore box)
  need(type GET "${${node}}" type)
  if(NOT type STREQUAL "LayerColor")
    fail("the node at z 2 is a ${type}")
  endif()
endforeach()
need(actionsBefore GET "${boxBefore}" actions)
need(actionsAfter GET "${box}" actions)
need(yBefore GET "${boxBefore}" y)
need(yAfter GET "${box}" y)
if(NOT actionsBefore EQUAL 0 OR NOT actionsAfter EQUAL 1)
  fail("the box runs ${actionsBefore} action(s) before the tap and ${actionsAfter} after it")
endif()
if(NOT yBefore EQUAL 120 OR NOT yAfter GREATER 120)
  fail("the box is at y ${yBefore} before the tap and ${yAfter} after it")
endif()
string(JSON worldLength LENGTH "${boxBefore}" world)
need(minX GET "${boxBefore}" world 0)
need(minY GET "${boxBefore}" world 1)
need(maxX GET "${boxBefore}" world 2)
need(maxY GET "${boxBefore}" world 3)
if(NOT worldLength EQUAL 4 OR NOT minX EQUAL 324 OR NOT minY EQUAL 120 OR NOT maxX EQUAL 444
   OR NOT maxY EQUAL 240)
  fail("the box's world box is [${minX}, ${minY}, ${maxX}, ${maxY}]")
endif()
need(colorType TYPE "${box}" color)
if(NOT colorType STREQUAL "ARRAY")
  fail("a LayerColor has no colour")
endif()

# The fields of the other node kinds.
find_child(sprite "${layer}" type Sprite)
need(image GET "${sprite}" image)
need(flipX GET "${sprite}" flipX)
if(NOT image STREQUAL "splash-screen.png" OR NOT flipX STREQUAL "OFF")
  fail("the sprite shows '${image}' (flipX ${flipX})")
endif()
find_child(label "${layer}" type Label)
need(text GET "${label}" text)
if(NOT text STREQUAL "Shaadi engine test")
  fail("the label says '${text}'")
endif()
find_child(bar "${layer}" type ProgressTimer)
need(percentType TYPE "${bar}" percent)
if(NOT percentType STREQUAL "NUMBER")
  fail("a progress timer has no percent")
endif()

# --- 2. a malformed line fails the run before anything happens ---------------
set(cases
    "dump ${work}/never.json\nadvance 0.5\n\n# a comment\ntap 10\n|line 5"
    "advance 0.1\nfly 1 2\n|line 2"
    "advance soon\n|line 1"
    "key home\n|line 1"
    "advance 0.5\nhost rewardedClosed maybe\n|line 2"
    "host fly\n|line 1")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 text)
  list(GET parts 1 want)
  run(bad "${text}" rc err)
  if(rc EQUAL 0)
    fail("a malformed script passed: ${text}")
  endif()
  string(FIND "${err}" "${want}" at)
  if(at LESS 0)
    fail("the message for a malformed script does not name '${want}': ${err}")
  endif()
endforeach()
if(EXISTS "${work}/never.json")
  fail("a malformed script ran its first lines")
endif()
# An unknown --scene class fails too, instead of playing the splash.
try_shaadi(rc err noscene "dump ${work}/never.json\n" --scene NoSuchScene)
string(FIND "${err}" "NoSuchScene" at)
if(rc EQUAL 0 OR at LESS 0 OR EXISTS "${work}/never.json")
  fail("an unknown scene gave status ${rc}: ${err}")
endif()

# --- 3. the same seed and input give the same dump ----------------------------
set(script "advance 0.3\ntap 384 180\ndrag 100 500 600 700 0.4\nadvance 1.25\ntap 50 50\n")
foreach(i 1 2)
  run(same${i} "${script}dump ${work}/same${i}.json\n" rc err)
  if(NOT rc EQUAL 0)
    fail("run ${i} failed: ${err}")
  endif()
endforeach()
read_dump(one "${work}/same1.json")
read_dump(two "${work}/same2.json")
expect_same("two runs with the same seed gave different dumps" same1 "${one}" same2 "${two}")
message(STATUS "runner: all checks passed")
