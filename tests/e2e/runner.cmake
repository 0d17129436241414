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
set(dir "${OUT}/runner")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")

function(fail msg)
  message(FATAL_ERROR "runner: ${msg}")
endfunction()

# run(<name> <script text> <result var> <stderr var>)
function(run name text rc_var err_var)
  file(WRITE "${dir}/${name}.txt" "${text}")
  execute_process(
    COMMAND "${SHAADI}" --headless --scene EngineTestScene --seed 7 --script "${dir}/${name}.txt"
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# json_get(<out> <json> <path...>): fails the test when the path is missing.
function(json_get out json)
  string(JSON value ERROR_VARIABLE err GET "${json}" ${ARGN})
  if(err)
    fail("no ${ARGN} in the dump: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(json_type out json)
  string(JSON value ERROR_VARIABLE err TYPE "${json}" ${ARGN})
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
run(tap "# the engine test scene\n\nadvance 0.5\ndump ${dir}/before.json\ntap 384 180   # the box\nadvance 0.1\ndump ${dir}/after.json\n" rc err)
if(NOT rc EQUAL 0)
  fail("the scripted run failed (${rc}): ${err}")
endif()
file(READ "${dir}/before.json" before)
file(READ "${dir}/after.json" after)

set(fields time NUMBER scene STRING globals OBJECT store OBJECT audio ARRAY host ARRAY
           log ARRAY missingAssets ARRAY tree OBJECT)
while(fields)
  list(POP_FRONT fields name type)
  json_type(t "${after}" ${name})
  if(NOT t STREQUAL type)
    fail("top-level '${name}' is ${t}, not ${type}")
  endif()
endwhile()
json_get(scene "${after}" scene)
if(NOT scene STREQUAL "EngineTestScene")
  fail("scene is '${scene}'")
endif()
# 0.5 s, the tap's frame, 0.1 s: 37 frames of 1/60 s.
json_get(time "${after}" time)
if(NOT time EQUAL 0.6167)
  fail("time is ${time}, not 0.6167")
endif()
json_get(rootType "${after}" tree type)
if(NOT rootType STREQUAL "Scene")
  fail("the tree's root is a ${rootType}")
endif()

# Every node carries the common fields.
json_get(layer "${after}" tree children 0)
json_get(cls "${layer}" class)
if(NOT cls STREQUAL "EngineTestScene")
  fail("the scene's layer is of class '${cls}'")
endif()
set(common type STRING x NUMBER y NUMBER anchorX NUMBER anchorY NUMBER width NUMBER
           height NUMBER scaleX NUMBER scaleY NUMBER rotation NUMBER opacity NUMBER
           visible BOOLEAN tag NUMBER z NUMBER actions NUMBER world ARRAY children ARRAY)
while(common)
  list(POP_FRONT common name type)
  json_type(t "${layer}" ${name})
  if(NOT t STREQUAL type)
    fail("node field '${name}' is ${t}, not ${type}")
  endif()
endwhile()

# The box (the coloured layer at z 2): at rest before the tap, in the air
# with its jump running after it.
json_get(layerBefore "${before}" tree children 0)
find_child(boxBefore "${layerBefore}" z 2)
find_child(box "${layer}" z 2)
foreach(node boxBefore box)
  json_get(type "${${node}}" type)
  if(NOT type STREQUAL "LayerColor")
    fail("the node at z 2 is a ${type}")
  endif()
endforeach()
json_get(actionsBefore "${boxBefore}" actions)
json_get(actionsAfter "${box}" actions)
json_get(yBefore "${boxBefore}" y)
json_get(yAfter "${box}" y)
if(NOT actionsBefore EQUAL 0 OR NOT actionsAfter EQUAL 1)
  fail("the box runs ${actionsBefore} action(s) before the tap and ${actionsAfter} after it")
endif()
if(NOT yBefore EQUAL 120 OR NOT yAfter GREATER 120)
  fail("the box is at y ${yBefore} before the tap and ${yAfter} after it")
endif()
string(JSON worldLength LENGTH "${boxBefore}" world)
json_get(minX "${boxBefore}" world 0)
json_get(minY "${boxBefore}" world 1)
json_get(maxX "${boxBefore}" world 2)
json_get(maxY "${boxBefore}" world 3)
if(NOT worldLength EQUAL 4 OR NOT minX EQUAL 324 OR NOT minY EQUAL 120 OR NOT maxX EQUAL 444
   OR NOT maxY EQUAL 240)
  fail("the box's world box is [${minX}, ${minY}, ${maxX}, ${maxY}]")
endif()
json_type(colorType "${box}" color)
if(NOT colorType STREQUAL "ARRAY")
  fail("a LayerColor has no colour")
endif()

# The fields of the other node kinds.
find_child(sprite "${layer}" type Sprite)
json_get(image "${sprite}" image)
json_get(flipX "${sprite}" flipX)
if(NOT image STREQUAL "splash-screen.png" OR NOT flipX STREQUAL "OFF")
  fail("the sprite shows '${image}' (flipX ${flipX})")
endif()
find_child(label "${layer}" type Label)
json_get(text "${label}" text)
if(NOT text STREQUAL "Shaadi engine test")
  fail("the label says '${text}'")
endif()
find_child(bar "${layer}" type ProgressTimer)
json_type(percentType "${bar}" percent)
if(NOT percentType STREQUAL "NUMBER")
  fail("a progress timer has no percent")
endif()

# --- 2. a malformed line fails the run before anything happens ---------------
set(cases
    "dump ${dir}/never.json\nadvance 0.5\n\n# a comment\ntap 10\n|line 5"
    "advance 0.1\nfly 1 2\n|line 2"
    "advance soon\n|line 1"
    "key home\n|line 1")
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
if(EXISTS "${dir}/never.json")
  fail("a malformed script ran its first lines")
endif()

# --- 3. the same seed and input give the same dump ----------------------------
set(script "advance 0.3\ntap 384 180\ndrag 100 500 600 700 0.4\nadvance 1.25\ntap 50 50\n")
foreach(i 1 2)
  run(same${i} "${script}dump ${dir}/same${i}.json\n" rc err)
  if(NOT rc EQUAL 0)
    fail("run ${i} failed: ${err}")
  endif()
endforeach()
file(READ "${dir}/same1.json" one)
file(READ "${dir}/same2.json" two)
if(NOT one STREQUAL two)
  fail("two runs with the same seed gave different dumps")
endif()
message(STATUS "runner: all checks passed")
