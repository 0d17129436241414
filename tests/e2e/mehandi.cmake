# A mehandi scene played headless from the level map: the card of its level,
# the applicator led over every coverage marker, the wash, the dryer over
# every drop, the yellow light held, a nail colour, and the pulsing next
# button that leads on. Every marker and drop is found in the scene's own
# dump. Run alone it plays the hand (level 7); mehandi_leg.cmake sets
# MEHANDI_LEVEL to 8 and includes it. With a working offscreen renderer the
# scene is also saved before and after as mehandi<level>_{start,done}.png.
#
# cmake -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir> -P mehandi.cmake

if(NOT DEFINED MEHANDI_LEVEL)
  set(MEHANDI_LEVEL 7)
endif()
if(MEHANDI_LEVEL EQUAL 7)
  set(scene HandMehandi)
  set(hold 1.1)  # the yellow light's second, and a frame or so
  set(onward LegMehandi)
else()
  set(scene LegMehandi)
  set(hold 2.1)
  set(onward SpaView)
endif()
set(work "${OUT}/mehandi${MEHANDI_LEVEL}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(stage "setup")

function(fail what)
  message(FATAL_ERROR "${scene} (${stage}): ${what}")
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    fail("${what}: got '${got}', want '${want}'")
  endif()
endfunction()

# "12.7" -> 12 (design units; every box is far larger than a unit).
function(to_int value out)
  string(REGEX MATCH "^-?[0-9]+" i "${value}")
  set(${out} ${i} PARENT_SCOPE)
endfunction()

# Centre of a node's world box (the node's own JSON), as integers.
function(world_centre node outx outy)
  foreach(k 0 1 2 3)
    string(JSON v GET "${node}" world ${k})
    to_int(${v} w${k})
  endforeach()
  math(EXPR cx "(${w0} + ${w2}) / 2")
  math(EXPR cy "(${w1} + ${w3}) / 2")
  set(${outx} ${cx} PARENT_SCOPE)
  set(${outy} ${cy} PARENT_SCOPE)
endfunction()

# A layer-space point of the squeezed level layer (0.8 about y 512) in
# design units: y' = 102.4 + 0.8 y, written with one decimal.
function(design_point x y out)
  math(EXPR t "1024 + 8 * ${y}")
  math(EXPR whole "${t} / 10")
  math(EXPR tenth "${t} % 10")
  set(${out} "${x} ${whole}.${tenth}" PARENT_SCOPE)
endfunction()

function(run_shaadi script log)
  execute_process(COMMAND ${SHAADI} --headless --scene LevelScreen --script ${script} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${log} "${out}\n${err}")
  set(run_rc ${rc} PARENT_SCOPE)
endfunction()

function(load name)
  file(READ "${work}/${name}.json" d)
  set(DUMP "${d}" PARENT_SCOPE)
  set(stage "${name}" PARENT_SCOPE)
endfunction()

# The layer's children of DUMP, each as its own JSON, in drawing order.
function(layer_nodes out)
  string(JSON n LENGTH "${DUMP}" tree children 0 children)
  math(EXPR last "${n} - 1")
  set(nodes "")
  foreach(i RANGE ${last})
    string(JSON c GET "${DUMP}" tree children 0 children ${i})
    string(JSON kids ERROR_VARIABLE none LENGTH "${c}" children)
    if(NOT none AND kids GREATER 0)
      string(JSON c REMOVE "${c}" children)  # panels keep their own content
    endif()
    string(REPLACE ";" "," c "${c}")
    list(APPEND nodes "${c}")
  endforeach()
  set(${out} "${nodes}" PARENT_SCOPE)
endfunction()

function(image_of node out)
  string(JSON v ERROR_VARIABLE none GET "${node}" image)
  if(none)
    set(v "")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# Moves from (fx, fy) to (tx, ty) in steps of at most 4 units, each well
# over the surface's one-unit threshold; appends to `cmds`.
macro(walk_to tx ty)
  math(EXPR _dx "${tx} - ${fx}")
  math(EXPR _dy "${ty} - ${fy}")
  set(_ax ${_dx})
  set(_ay ${_dy})
  if(_ax LESS 0)
    math(EXPR _ax "-(${_ax})")
  endif()
  if(_ay LESS 0)
    math(EXPR _ay "-(${_ay})")
  endif()
  if(_ax GREATER _ay)
    set(_span ${_ax})
  else()
    set(_span ${_ay})
  endif()
  math(EXPR _steps "(${_span} + 3) / 4")
  if(_steps LESS 1)
    set(_steps 1)
  endif()
  foreach(_k RANGE 1 ${_steps})
    math(EXPR _px "${fx} + ${_dx} * ${_k} / ${_steps}")
    math(EXPR _py "${fy} + ${_dy} * ${_k} / ${_steps}")
    string(APPEND cmds "move ${_px} ${_py}\n")
  endforeach()
  set(fx ${tx})
  set(fy ${ty})
endmacro()

# --- from the map into the scene --------------------------------------------------
# The map pages one level per tap on its right arrow; the card's tap shows
# the progress overlay for 7.5 s and fades in the level's scene, which takes
# touches 0.2 s after it is built, once the 1-s fade is over.
math(EXPR pages "${MEHANDI_LEVEL} - 1")
set(enter "advance 2.1\n")
foreach(i RANGE 1 ${pages})
  string(APPEND enter "tap 711 512\nadvance 0.5\n")
endforeach()
string(APPEND enter "tap 384 512\nadvance 9.6\n")

file(WRITE "${work}/look.txt" "${enter}dump ${work}/0-entered.json\n")
run_shaadi("${work}/look.txt" "${work}/look.log")
if(NOT run_rc EQUAL 0)
  fail("the first run failed (${run_rc}), see ${work}/look.log")
endif()

load(0-entered)
string(JSON where GET "${DUMP}" scene)
expect("scene" "${where}" "${scene}")
string(JSON level GET "${DUMP}" globals whichLevel)
expect("whichLevel" "${level}" "${MEHANDI_LEVEL}")
string(JSON missing GET "${DUMP}" missingAssets)
expect("missing assets" "${missing}" "[]")
string(JSON squeeze GET "${DUMP}" tree children 0 scaleY)
if(NOT squeeze MATCHES "^0\\.8(0000|$)")
  fail("the layer is squeezed by ${squeeze}, the points below assume 0.8")
endif()

layer_nodes(nodes)
set(markers "")
set(drops "")
foreach(node IN LISTS nodes)
  image_of("${node}" image)
  if(image STREQUAL "brush.png")
    string(JSON z GET "${node}" z)
    if(z EQUAL 100)
      world_centre("${node}" mx my)
      list(APPEND markers "${mx},${my}")
    endif()
  elseif(image STREQUAL "Drop.png")
    world_centre("${node}" dx dy)
    list(APPEND drops "${dx},${dy}")
  elseif(image STREQUAL "setting_next.png")
    string(JSON opacity GET "${node}" opacity)
    expect("next button opacity at the start" "${opacity}" "0")
  endif()
endforeach()
list(LENGTH markers nmarkers)
list(LENGTH drops ndrops)
expect("coverage markers" "${nmarkers}" "82")
expect("water drops" "${ndrops}" "82")

# --- the ceremony -----------------------------------------------------------------
# Panel frames, arrows and the applicator's home are layer points of the
# scene; they go through the layer's squeeze.
design_point(180 1039 tool1)  # applicator frame; the yellow light on page 2
design_point(380 1039 tool2)  # dryer frame; the nail colour on page 2
design_point(580 1039 tool3)  # water frame
design_point(722 1046 toolnext)
design_point(260 1039 nail1)
if(MEHANDI_LEVEL EQUAL 7)
  design_point(382 200 applicator)
else()
  design_point(382 256 applicator)
endif()

set(cmds "${enter}screenshot ${work}/start.png\ntap ${tool1}\nadvance 0.6\n")

# The paste goes on 25 left of and 200 layer units (160 design units) below
# the finger. Points past the right edge are clamped: the brush still meets.
string(REPLACE " " ";" a "${applicator}")
list(GET a 0 fx)
list(GET a 1 fy)
to_int(${fy} fy)
string(APPEND cmds "down ${applicator}\n")
foreach(m IN LISTS markers)
  string(REPLACE "," ";" mm "${m}")
  list(GET mm 0 mx)
  list(GET mm 1 my)
  math(EXPR tx "${mx} + 25")
  if(tx GREATER 766)
    set(tx 766)
  endif()
  math(EXPR ty "${my} + 160")
  walk_to(${tx} ${ty})
endforeach()
math(EXPR tx "${fx} - 3")
walk_to(${tx} ${fy})
string(APPEND cmds "up ${fx} ${fy}\nadvance 1.2\ndump ${work}/1-painted.json\n")

# The wash: 121 moves of the bottle over the design.
string(APPEND cmds "down ${tool3}\n")
foreach(k RANGE 1 121)
  math(EXPR x "384 + (${k} % 2) * 6")
  string(APPEND cmds "move ${x} 342\n")
endforeach()
string(APPEND cmds "up 384 342\nadvance 0.5\ndump ${work}/2-washed.json\n")

# The dryer over every drop; its box reaches 70 layer units below the finger.
string(REPLACE " " ";" a "${tool2}")
list(GET a 0 fx)
list(GET a 1 fy)
to_int(${fy} fy)
string(APPEND cmds "down ${tool2}\n")
foreach(d IN LISTS drops)
  string(REPLACE "," ";" dd "${d}")
  list(GET dd 0 dx)
  list(GET dd 1 dy)
  math(EXPR ty "${dy} - 56")
  walk_to(${dx} ${ty})
endforeach()
string(APPEND cmds "up ${fx} ${fy}\nadvance 0.5\ndump ${work}/3-dried.json\n")

# The second tool page: the yellow light held over the first marker, then
# the first nail colour.
list(GET markers 0 m)
string(REPLACE "," ";" mm "${m}")
list(GET mm 0 mx)
list(GET mm 1 my)
math(EXPR ly "${my} - 80")
string(APPEND cmds "tap ${toolnext}\nadvance 0.5\ndown ${tool1}\nmove ${mx} ${ly}\n"
                   "advance ${hold}\nup ${mx} ${ly}\n"
                   "tap ${tool2}\nadvance 0.6\ntap ${nail1}\nadvance 1.0\n"
                   "dump ${work}/4-done.json\nscreenshot ${work}/done.png\n")
design_point(364 705 nextbutton)
if(MEHANDI_LEVEL EQUAL 8)
  design_point(668 805 nextbutton)
endif()
string(APPEND cmds "tap ${nextbutton}\nadvance 7.2\ndump ${work}/5-left.json\n")

string(REPLACE "screenshot ${work}/start.png\n" "" plain "${cmds}")
string(REPLACE "screenshot ${work}/done.png\n" "" plain "${plain}")
file(WRITE "${work}/play.txt" "${plain}")
run_shaadi("${work}/play.txt" "${work}/play.log")
if(NOT run_rc EQUAL 0)
  fail("the play run failed (${run_rc}), see ${work}/play.log")
endif()

# --- the stages -------------------------------------------------------------------
# A node of the layer by its picture (the first one), or "".
function(node_by_image image out)
  set(found "")
  foreach(node IN LISTS nodes)
    image_of("${node}" i)
    if(i STREQUAL "${image}")
      set(found "${node}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(expect_field image key want)
  node_by_image("${image}" node)
  if(node STREQUAL "")
    fail("no ${image} in the scene")
  endif()
  string(JSON got GET "${node}" ${key})
  expect("${image} ${key}" "${got}" "${want}")
endfunction()

function(count_files file out)
  set(n 0)
  foreach(node IN LISTS nodes)
    string(JSON f ERROR_VARIABLE none GET "${node}" file)
    if(NOT none AND f STREQUAL "${file}")
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set(${out} ${n} PARENT_SCOPE)
endfunction()

if(MEHANDI_LEVEL EQUAL 7)
  set(fresh HM_Mehandi1.png)
  set(red HM_RedMehandi1.png)
  set(nailsDone HM_Nail1.png)
else()
  set(fresh LM_Mehnadi1.png)
  set(red LM_RedMehandi1.png)
  set(nailsDone LM_NailPaint1.png)
endif()

load(1-painted)
layer_nodes(nodes)
# The finished design shows in full above the surface (the first of the two
# pictures is the reveal layer under it).
set(opacities "")
foreach(node IN LISTS nodes)
  image_of("${node}" i)
  if(i STREQUAL "${fresh}")
    string(JSON o GET "${node}" opacity)
    list(APPEND opacities ${o})
  endif()
endforeach()
expect("reveal layer and finished design opacities" "${opacities}" "255;255")
count_files(ToolCompleteParticle.plist n)
expect("sparkles after the design" "${n}" "1")

load(2-washed)
layer_nodes(nodes)
expect_field(${red} opacity 255)
set(wet 0)
foreach(node IN LISTS nodes)
  image_of("${node}" i)
  if(i STREQUAL "Drop.png")
    string(JSON o GET "${node}" opacity)
    if(o EQUAL 255)
      math(EXPR wet "${wet} + 1")
    endif()
  endif()
endforeach()
expect("wet drops" "${wet}" "82")

load(3-dried)
layer_nodes(nodes)
set(wet 0)
foreach(node IN LISTS nodes)
  image_of("${node}" i)
  if(i STREQUAL "Drop.png")
    string(JSON o GET "${node}" opacity)
    if(NOT o EQUAL 0)
      math(EXPR wet "${wet} + 1")
    endif()
  endif()
endforeach()
expect("drops left after the dryer" "${wet}" "0")
count_files(flowerFall_Main1.plist n)
expect("celebrations before the light and the nails" "${n}" "0")

load(4-done)
layer_nodes(nodes)
expect_field(${nailsDone} visible ON)
expect_field(setting_next.png opacity 255)
expect_field(setting_next.png actions 1)
string(JSON tag GET "${DUMP}" tree children 0 tag)
expect("layer tag" "${tag}" "2")
count_files(flowerFall_Main1.plist n)
expect("celebrations" "${n}" "1")

load(5-left)
string(JSON where GET "${DUMP}" scene)
# Until the next scene exists the chain falls back to the level map.
if(NOT where STREQUAL onward AND NOT where STREQUAL "LevelScreen")
  fail("the next button led to '${where}', want ${onward}")
endif()

# The scene before and after, rendered, when the offscreen renderer can run.
# The leak checker's own thread can crash on the GL driver's thread-local
# storage at exit; leaks are checked by the plain runs above.
file(WRITE "${work}/shot.txt" "${cmds}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
run_shaadi("${work}/shot.txt" "${work}/shot.log" --offscreen)
if(run_rc EQUAL 0 AND EXISTS ${work}/done.png)
  message(STATUS "${scene}: done; screenshots ${work}/start.png, ${work}/done.png")
else()
  message(STATUS "${scene}: done; no offscreen screenshots (see ${work}/shot.log)")
endif()
