# Acceptance run of both haldi scenes and the paint surface under them,
# played headless the way a player would: the layout as built, the blink,
# the touch delay, single stroke segments measured at the brush template,
# the one-stroke rule, completion, the next button's pulse and the ways out.
#
# Positions in the scripts are design-frame units; the scene layer is
# squeezed to 0.8 about y 512, so a layer y of ly is a design y of
# 102.4 + 0.8 ly. The paste lands at (w/2 - 130, -10) = (-30, -10) layer
# units from the finger (w = 200, the hand leaf's width).
#
# cmake -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir> -P accept_haldi.cmake

include(${SRC}/tests/e2e/lib/dump.cmake)

set(work ${OUT}/accept_haldi)
file(MAKE_DIRECTORY ${work})

# --- helpers ----------------------------------------------------------------

# Every node checked here is a child of the scene layer: each load keeps
# those children as small texts (KID_0...), and the lookups of dump.cmake
# are redefined over them, since a query on the whole dump parses it anew.
function(load name)
  read_dump(d "${work}/${name}.json")
  set(DUMP "${d}" PARENT_SCOPE)
  set(stage "${name}" PARENT_SCOPE)
  string(JSON n LENGTH "${d}" tree children 0 children)
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON k GET "${d}" tree children 0 children ${i})
    set(KID_${i} "${k}" PARENT_SCOPE)
  endforeach()
  set(KIDS ${n} PARENT_SCOPE)
endfunction()

# nodes(<out> <key> <value>): "kid|<i>" of each layer child with that value.
function(nodes out key value)
  set(found "")
  math(EXPR last "${KIDS} - 1")
  foreach(i RANGE ${last})
    string(JSON v ERROR_VARIABLE err GET "${KID_${i}}" ${key})
    if(NOT err AND "${v}" STREQUAL "${value}")
      list(APPEND found "kid|${i}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(field out path)
  if(NOT path MATCHES "^kid\\|([0-9]+)$")
    fail("not a layer child: ${path}")
  endif()
  string(JSON v ERROR_VARIABLE err GET "${KID_${CMAKE_MATCH_1}}" ${ARGN})
  if(err)
    fail("no '${ARGN}' at '${path}': ${err}")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# images_at_z(<out> <z>): the images of the layer's children at z, in
# drawing order.
function(images_at_z out z)
  nodes(all z ${z})
  set(seen "")
  foreach(n ${all})
    string(REGEX MATCH "[0-9]+$" i "${n}")
    json_get(img "${KID_${i}}" image)
    if(NOT img STREQUAL "")
      list(APPEND seen "${img}")
    endif()
  endforeach()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

# design_y(<out> <layer y>): the design-frame y of a whole layer y.
function(design_y out ly)
  math(EXPR v "1024 + 8 * ${ly}")
  math(EXPR w "${v} / 10")
  math(EXPR f "${v} % 10")
  set(${out} "${w}.${f}" PARENT_SCOPE)
endfunction()

# stamp_on(<script var> <sx> <sy>): jumps the held finger to where a move of
# three units to the right leaves its last stamp on layer point (sx, sy),
# then makes that move (stamps at the new point, one and two units back).
function(stamp_on script sx sy)
  math(EXPR fx "${sx} + 29")
  math(EXPR fx3 "${sx} + 32")
  math(EXPR fy "${sy} + 10")
  design_y(y ${fy})
  set(${script} "${${script}}move ${fx} ${y}\nmove ${fx3} ${y}\n" PARENT_SCOPE)
endfunction()

# stroke(<script var> <markers> <first> <last>): stamps on markers first..last
# (1-based) of the list of "x,y" layer points, in order.
function(stroke script markers first last)
  set(s "${${script}}")
  foreach(i RANGE ${first} ${last})
    math(EXPR k "${i} - 1")
    list(GET markers ${k} m)
    string(REPLACE "," ";" m "${m}")
    list(GET m 0 mx)
    list(GET m 1 my)
    stamp_on(s ${mx} ${my})
  endforeach()
  set(${script} "${s}" PARENT_SCOPE)
endfunction()

# expect_close(<what> <got> <want> [<tolerance>]): positive decimals within
# a tolerance (0.01 by default).
function(expect_close what got want)
  set(tol 0.01)
  if(ARGC GREATER 3)
    set(tol ${ARGV3})
  endif()
  expect_near("${what}" "${got}" "${want}" "${tol}")
endfunction()

# node_at(<what> <image> <x> <y> [<tolerance>]): the first node of <image>
# lies at (x, y) in the layer.
function(node_at what image x y)
  node(n image "${image}")
  field(gx "${n}" x)
  field(gy "${n}" y)
  expect_close("${what} x" "${gx}" "${x}" ${ARGN})
  expect_close("${what} y" "${gy}" "${y}" ${ARGN})
endfunction()

# template_at(<x> <y>): the brush template (the brush at z -100) position.
function(template_at x y)
  nodes(all image "brush.png")
  foreach(n ${all})
    field(z "${n}" z)
    if(z EQUAL -100)
      field(gx "${n}" x)
      field(gy "${n}" y)
      expect_close("brush template x" "${gx}" "${x}")
      expect_close("brush template y" "${gy}" "${y}")
      return()
    endif()
  endforeach()
  fail("no brush template")
endfunction()

# expect_marks(<pattern>): the 31 markers' opacities in array order, one
# character each ("0" or "1").
function(expect_marks want)
  nodes(all image "brush.png")
  set(got "")
  foreach(n ${all})
    field(z "${n}" z)
    if(z EQUAL 15)
      field(o "${n}" opacity)
      string(APPEND got "${o}")
    endif()
  endforeach()
  expect("marker opacities" "${got}" "${want}")
endfunction()

# expect_visible(<image> <ON|OFF>)
function(expect_visible image want)
  node_field(v image "${image}" visible)
  expect("${image} visible" "${v}" "${want}")
endfunction()

# log_count(<out> <regex>): how many log lines match.
function(log_count out regex)
  string(JSON n LENGTH "${DUMP}" log)
  set(c 0)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON line GET "${DUMP}" log ${i})
      if(line MATCHES "${regex}")
        math(EXPR c "${c} + 1")
      endif()
    endforeach()
  endif()
  set(${out} ${c} PARENT_SCOPE)
endfunction()

function(expect_log_count regex want)
  log_count(c "${regex}")
  expect_num("log lines matching '${regex}'" "${c}" "${want}")
endfunction()

# expect_effects(<files>): the effect files played since launch, in order.
function(expect_effects want)
  entries(got audio file WHERE op effect.play)
  expect("effects played" "${got}" "${want}")
endfunction()

# expect_layout(<rows>): each row "image|x|y|z|scaleX|scaleY|opacity|visible"
# against the first node showing that image.
function(expect_layout)
  foreach(row ${ARGN})
    string(REPLACE "|" ";" r "${row}")
    list(GET r 0 image)
    node(n image "${image}")
    set(i 1)
    foreach(k x y z scaleX scaleY opacity)
      list(GET r ${i} want)
      field(got "${n}" ${k})
      expect_num("${image} ${k}" "${got}" "${want}")
      math(EXPR i "${i} + 1")
    endforeach()
    list(GET r 7 want)
    field(got "${n}" visible)
    expect("${image} visible" "${got}" "${want}")
  endforeach()
endfunction()

# expect_marker_points(<markers>): the 31 markers (brush at z 15, opacity 0)
# at the given layer points, in array order.
function(expect_marker_points markers)
  nodes(all image "brush.png")
  set(got "")
  foreach(n ${all})
    field(z "${n}" z)
    if(z EQUAL 15)
      field(x "${n}" x)
      field(y "${n}" y)
      to_int(x ${x})
      to_int(y ${y})
      list(APPEND got "${x},${y}")
    endif()
  endforeach()
  expect("marker points" "${got}" "${markers}")
endfunction()

# expect_particles(<file> <count> [<x> <y> <scaleY>]): celebration systems
# among the layer's children.
function(expect_particles file want)
  nodes(all file "${file}")
  list(LENGTH all n)
  expect_num("${file} systems" "${n}" "${want}")
  if(n GREATER 0 AND ARGC GREATER 2)
    list(GET all 0 p)
    expect_fields("${p}" x ${ARGV2} y ${ARGV3} z 1000 scaleY ${ARGV4})
  endif()
endfunction()

function(expect_overlays want)
  count(n class LoadingScreen)
  expect_num("loading overlays" "${n}" "${want}")
  if(want GREATER 0)
    node(o class LoadingScreen)
    expect_fields("${o}" z 100 tag 1)
  endif()
endfunction()


# --- the bride's haldi ------------------------------------------------------

set(haldi_markers
    385,814 358,743 423,744 308,642 309,604 314,567 316,529 316,492 314,455 312,419 310,377
    485,630 482,588 478,547 480,507 480,467 483,428 484,391 356,460 355,418 358,375 361,334
    364,295 435,451 432,413 434,374 431,338 431,299 447,476 343,484 366,268)
string(REPEAT 0 31 none)
string(REPEAT 1 31 all)
string(REPEAT 1 30 but_first)
set(but_first "0${but_first}")

set(s "advance 0\ndump ${work}/h_start.json\n")
string(APPEND s "advance 1\ndump ${work}/h_pulse.json\n")
# Before the touch delay: a stroke from the bowl is lost.
string(APPEND s "advance 0.95\ndown 394 126\nmove 300 500\nup 300 500\n")
string(APPEND s "dump ${work}/h_early.json\n")
# A stroke starting on the bowl leaf (outside the bowl), then single segments.
string(APPEND s "advance 0.1\ndown 525 170\ndump ${work}/h_down.json\n")
string(APPEND s "move 100 760\ndump ${work}/h_jump.json\n")
string(APPEND s "move 700 760\ndump ${work}/h_fast.json\n")
string(APPEND s "move 701 760\ndump ${work}/h_one.json\n")
string(APPEND s "move 704 760\ndump ${work}/h_three.json\n")
string(APPEND s "move 707.5 760\ndump ${work}/h_threehalf.json\n")
# A slow drag, one unit a move, across marker 1, then one move that marks it.
string(APPEND s "move 400 760\n")
foreach(x RANGE 401 430)
  string(APPEND s "move ${x} 760\n")
endforeach()
string(APPEND s "dump ${work}/h_slow.json\n")
string(APPEND s "move 433 760\ndump ${work}/h_mark.json\n")
string(APPEND s "cancel\ndump ${work}/h_cancel.json\n")
# A stroke that starts on the bride, and a tap on the hidden next button.
string(APPEND s "down 380 500\nmove 415 760\nmove 418 760\nup 418 760\n")
string(APPEND s "tap 708 946\ndump ${work}/h_off.json\n")
# Thirty markers, then the finger lifts.
string(APPEND s "down 394 126\n")
stroke(s "${haldi_markers}" 2 31)
string(APPEND s "dump ${work}/h_30.json\nup 400 300\ndump ${work}/h_30up.json\n")
# The whole bride in one stroke.
string(APPEND s "down 394 126\n")
stroke(s "${haldi_markers}" 1 31)
string(APPEND s "dump ${work}/h_done.json\nup 400 300\n")
# A stroke after completion cannot complete; lifting it unmarks.
string(APPEND s "down 394 126\n")
stroke(s "${haldi_markers}" 1 5)
string(APPEND s "dump ${work}/h_after.json\nup 400 300\ndump ${work}/h_afterup.json\n")
string(APPEND s "down 394 126\n")
stroke(s "${haldi_markers}" 1 31)
string(APPEND s "up 400 300\ndump ${work}/h_again.json\n")
# The next button (t = 2.1667), then the blink while the overlay shows.
string(APPEND s "advance 0.1\ntap 708 946\nadvance 0.1\ndump ${work}/h_tap.json\n")
foreach(t 4.25 4.2667 4.3833 4.4333 8.7833 8.85 9.1 9.25)
  string(APPEND s "advance_to ${t}\n")
endforeach()
# advance_to is ours: turn it into advances from the previous time.
set(now 2.283)
set(out "")
string(REPLACE "\n" ";" lines "${s}")
foreach(line ${lines})
  if(line MATCHES "^advance_to (.*)$")
    set(t ${CMAKE_MATCH_1})
    _ms(a "${t}")
    _ms(b "${now}")
    math(EXPR d "${a} - ${b}")
    math(EXPR w "${d} / 1000")
    math(EXPR f "${d} % 1000 + 1000")
    string(SUBSTRING "${f}" 1 3 f)
    string(APPEND out "advance ${w}.${f}\ndump ${work}/h_t${t}.json\n")
    set(now ${t})
  else()
    string(APPEND out "${line}\n")
  endif()
endforeach()
run_shaadi(haldi "${out}" --scene Haldi --seed 1 --quiet)

load(h_start)
expect_scene(Haldi)
expect_level(10)
entries(host host method)
expect("host calls at build" "${host}" "loadInterstitialAd;loadInterstitialAd;hide_banner_rect;showAd")
expect_layout(
  "H_BG.png|384|512|0|1|1.27|255|ON"
  "down-panel.png|383|-52|9|1|1|255|ON"
  "H_haldi-bowl.png|394|30|9|1|1|255|ON"
  "H_lefe.png|473|60|9|1|1|255|ON"
  "H_Carecter1.png|380|495|0|1.2|1.2|255|ON"
  "H_haldi.png|378|491|0|1.2|1.2|0|ON"
  "H_leaf.png|393|549|6|1|1|255|OFF"
  "brush.png|100000|100000|-100|1|1|255|ON"
  "setting_Menu.png|60|1054|100|1|1|255|ON"
  "setting_next.png|708|1054|100|1|1|0|ON"
  "Setting_Camera.png|100000|100000|100|1|1|255|ON")
expect_marker_points("${haldi_markers}")
expect_marks("${none}")
node(rt type RenderTarget)
expect_fields("${rt}" x 384 y 512 z 3 width 768 height 1024)
# Drawing order: the painted bride over the bride, both under the surface.
images_at_z(seen 0)
expect("z-0 drawing order" "${seen}" "H_BG.png;H_Carecter1.png;H_haldi.png")
node(next image setting_next.png)
expect_pulsing("${next}" 1.0 1.0)
node(bride image H_Carecter1.png)
expect_fields("${bride}" actions 1)

load(h_pulse)
node_field(sc image setting_next.png scaleX)
expect_close("next button scale at 1 s" "${sc}" 1.1 0.002)

load(h_early)
node_field(o image H_haldi.png opacity)
expect_num("painted bride before the touch delay" "${o}" 0)
expect_visible(H_leaf.png OFF)
expect_log_count("^touch end" 0)
node_field(sc image setting_next.png scaleX)
expect_close("next button scale at 1.95 s" "${sc}" 1.005 0.002)

load(h_down)
node_field(o image H_haldi.png opacity)
expect_num("painted bride once a stroke starts" "${o}" 255)
expect_visible(H_leaf.png OFF)
expect_visible(H_lefe.png ON)
template_at(100000 100000)

load(h_jump)
expect_visible(H_leaf.png ON)
expect_visible(H_lefe.png OFF)
node_at("hand leaf" H_leaf.png 100 822)
# Last of 852 stamps from (100, 822) back toward (525, 84.5), plus the tip.
template_at(494.9 74.67)

load(h_fast)
node_at("hand leaf" H_leaf.png 700 822)
template_at(71 812)
expect_marks("${none}")
expect_log_count("^level done" 0)

load(h_one)
node_at("hand leaf" H_leaf.png 701 822)
template_at(71 812)
load(h_three)
template_at(672 812)
load(h_threehalf)
template_at(674.5 812)

load(h_slow)
node_at("hand leaf" H_leaf.png 430 822)
template_at(677 812)
expect_marks("${none}")

load(h_mark)
template_at(401 812)
string(REPEAT 0 30 rest)
expect_marks("1${rest}")
expect_log("level done count1")
expect_log_count("^level done" 1)

load(h_cancel)
expect_marks("${none}")
expect_visible(H_leaf.png OFF)
expect_visible(H_lefe.png ON)
expect_log_count("^touch end 1: " 1)

load(h_off)
expect_marks("${none}")
expect_visible(H_leaf.png OFF)
template_at(401 812)
expect_log_count("^touch end [23]: " 2)
expect_effects("")
node_field(a image setting_Menu.png actions)
expect_num("home button actions after the hidden next tap" "${a}" 0)
expect_overlays(0)

load(h_30)
expect_marks("${but_first}")
expect_log("level done count30")
expect_log_count("^level done count31$" 0)
node_field(o image setting_next.png opacity)
expect_num("next button opacity with 30 markers" "${o}" 0)
expect_effects("")

load(h_30up)
expect_marks("${none}")
expect_visible(H_leaf.png OFF)
expect_visible(H_lefe.png ON)

load(h_done)
expect_marks("${all}")
expect_log_count("^level done count31$" 1)
expect_log_count("^level done count3[2-9]$" 0)
expect_visible(H_leaf.png OFF)
expect_visible(H_lefe.png ON)
node(next image setting_next.png)
expect_fields("${next}" opacity 255)
expect_pulsing("${next}" 1.0 1.1)
expect_effects("sparkle.mp3")
time_of(t audio file sparkle.mp3)
expect_close("sparkle" "${t}" 2.067 0.001)
expect_particles(flowerFall_Main1.plist 1 384 1144 -1)

load(h_after)
expect_marks("${all}")
expect_visible(H_leaf.png ON)
expect_log_count("^level done" 62)
expect_effects("sparkle.mp3")

load(h_afterup)
expect_marks("${none}")

load(h_again)
expect_log_count("^level done count31$" 2)
expect_effects("sparkle.mp3;sparkle.mp3")
expect_particles(flowerFall_Main1.plist 2)
node_field(o image setting_next.png opacity)
expect_num("next button opacity" "${o}" 255)

load(h_tap)
expect_effects("sparkle.mp3;sparkle.mp3;buttonup.mp3")
time_of(t audio file buttonup.mp3)
expect_close("next tap sound" "${t}" 2.167 0.001)
node_field(a image setting_next.png actions)
expect_num("next button actions (pulse and bounce)" "${a}" 2)
node_field(a image setting_Menu.png actions)
expect_num("home button actions (the leave)" "${a}" 1)
expect_overlays(1)

foreach(row "4.25|H_Carecter1.png" "4.2667|H_Carecter2.png" "4.3833|H_Carecter2.png"
            "4.4333|H_Carecter1.png" "8.7833|H_Carecter1.png" "8.85|H_Carecter2.png")
  string(REPLACE "|" ";" r "${row}")
  list(GET r 0 t)
  list(GET r 1 img)
  load(h_t${t})
  nodes(b image "${img}")
  if(NOT b)
    fail("the bride does not show ${img}")
  endif()
  list(GET b 0 b)
  expect_fields("${b}" x 380 y 495 z 0)
endforeach()
load(h_t4.25)
node_field(a image setting_next.png actions)
expect_num("next button actions once the bounce is over" "${a}" 1)

load(h_t9.1)
expect_scene(Haldi)
entries(host host method FROM 2.1)
expect("host calls while leaving" "${host}" "hide_banner;showAd_rect")
load(h_t9.25)
expect_scene(MakeupView)
time_of(t host method ShowInterstitialAd)
expect_close("interstitial" "${t}" 9.167 0.02)
expect_log("full ad")
entries(files audio file WHERE op effect.play)
list(FIND files "next level.mp3" at)
expect_num("next level.mp3 plays" "${at}" -1)

# The back key: lost before the touch delay; then its 2-s guard and the
# leave run side by side, so a key during the guard adds nothing.
set(s "advance 1.9\nkey back\nadvance 0.05\ndump ${work}/hb_0.json\n")
string(APPEND s "advance 0.15\nkey back\nadvance 0.05\ndump ${work}/hb_1.json\n")
string(APPEND s "advance 0.95\nkey back\nadvance 0.05\ndump ${work}/hb_2.json\n")
string(APPEND s "advance 5.85\ndump ${work}/hb_3.json\nadvance 0.15\ndump ${work}/hb_4.json\n")
run_shaadi(haldi_back "${s}" --scene Haldi --seed 1 --quiet)
load(hb_0)
expect_overlays(0)
node_field(a image H_BG.png actions)
expect_num("background actions before the touch delay" "${a}" 0)
load(hb_1)
expect_overlays(1)
node_field(a image H_BG.png actions)
expect_num("background actions (guard and leave)" "${a}" 2)
load(hb_2)
expect_overlays(1)
load(hb_3)
expect_scene(Haldi)
load(hb_4)
expect_scene(LevelScreen)

# --- the groom's haldi ------------------------------------------------------

set(men_markers "")
foreach(p 345,719 393,712 437,716 360,699 259,670 258,631 258,582 255,542 256,509 247,482
          225,470 204,464 183,473 509,685 518,647 520,607 527,564 542,522 568,469 170,390
          211,366 269,343 327,324 381,306 606,380 576,361 522,336 474,325 436,301 548,485 544,350)
  string(REPLACE "," ";" p "${p}")
  list(GET p 0 x)
  list(GET p 1 y)
  math(EXPR y "${y} - 130")
  list(APPEND men_markers "${x},${y}")
endforeach()

set(s "advance 0\ndump ${work}/m_start.json\n")
string(APPEND s "advance 0.1833\ndump ${work}/m_b1.json\nadvance 0.0167\ndump ${work}/m_b2.json\n")
string(APPEND s "advance 1.9\ndown 394 134\n")
stroke(s "${men_markers}" 1 31)
string(APPEND s "dump ${work}/m_done.json\nup 400 300\ntap 708 946\n")
string(APPEND s "advance 1.9833\ndump ${work}/m_b4.1.json\nadvance 0.1\ndump ${work}/m_b4.2.json\n")
string(APPEND s "advance 0.1\ndump ${work}/m_b4.3.json\nadvance 0.1\ndump ${work}/m_b4.4.json\n")
string(APPEND s "advance 3.85\ndump ${work}/m_b8.25.json\nadvance 0.1\ndump ${work}/m_b8.35.json\n")
string(APPEND s "advance 0.7\ndump ${work}/m_t9.05.json\nadvance 0.15\ndump ${work}/m_t9.2.json\n")
run_shaadi(menhaldi "${s}" --scene MenHaldi --seed 4 --quiet)

load(m_start)
expect_scene(MenHaldi)
expect_level(5)
expect_layout(
  "MH_BG.png|385|568|0|1|1.27|255|ON"
  "down-panel.png|383|-57|9|1|1|255|ON"
  "H_haldi-bowl.png|394|40|9|1|1|255|ON"
  "H_lefe.png|473|80|9|1|1|255|ON"
  "MH_Carecter1.png|389|510|0|1|1|255|ON"
  "Men_Eb.png|387|771|9|1.3|1.3|0|ON"
  "MH_haldi.png|380|353|0|1|1|0|ON"
  "H_leaf.png|393|549|16|1|1|255|OFF"
  "brush.png|100000|100000|-100|1|1|255|ON"
  "setting_Menu.png|60|1054|100|1|1|255|ON"
  "setting_next.png|708|1054|100|1|1|0|ON")
expect_marker_points("${men_markers}")
node_field(a image MH_Carecter1.png actions)
expect_num("groom actions" "${a}" 0)
images_at_z(seen 0)
expect("z-0 drawing order" "${seen}" "MH_BG.png;MH_Carecter1.png;MH_haldi.png")

foreach(row "m_b1|255" "m_b2|0" "m_b4.1|0" "m_b4.2|255" "m_b4.3|255" "m_b4.4|0" "m_b8.25|0"
            "m_b8.35|255")
  string(REPLACE "|" ";" r "${row}")
  list(GET r 0 d)
  list(GET r 1 want)
  load(${d})
  node_field(o image Men_Eb.png opacity)
  expect_num("closed eyes" "${o}" "${want}")
endforeach()

load(m_done)
expect_marks("${all}")
expect_log_count("^level done count31$" 1)
expect_visible(H_leaf.png OFF)
expect_visible(H_lefe.png ON)
node_field(o image setting_next.png opacity)
expect_num("next button opacity" "${o}" 255)
string(JSON n LENGTH "${DUMP}" audio)
set(ops "")
math(EXPR last "${n} - 1")
foreach(i RANGE 1 ${last})
  string(JSON op GET "${DUMP}" audio ${i} op)
  json_get(f "${DUMP}" audio ${i} file)
  json_get(id "${DUMP}" audio ${i} id)
  list(APPEND ops "${op} ${f} ${id}")
endforeach()
# seed 4 draws a praise
expect("completion sounds" "${ops}"
       "effect.play sparkle.mp3 1;effect.stop  0;effect.play verry good.mp3 2;effect.play sparkle.mp3 3")
get(sfx globals SFX)
expect_num("SFX after the praise" "${sfx}" 2)
expect_particles(ToolCompleteParticle.plist 1 384 512 1)
expect_particles(flowerFall_Main1.plist 1 384 1144 -1)
nodes(ps file ToolCompleteParticle.plist)
nodes(pf file flowerFall_Main1.plist)
string(REGEX MATCH "[0-9]+$" ips "${ps}")
string(REGEX MATCH "[0-9]+$" ipf "${pf}")
if(NOT ips LESS ipf)
  fail("the tool sparkle is added after the flower fall")
endif()

load(m_t9.05)
expect_scene(MenHaldi)
load(m_t9.2)
expect_scene(MenDressup)
entries(files audio file WHERE op effect.play)
list(FIND files "next level.mp3" at)
expect_num("next level.mp3 plays" "${at}" -1)

# The home button leads to the level map.
set(s "advance 2.1\ntap 60 945\nadvance 6.95\ndump ${work}/mh_1.json\n")
string(APPEND s "advance 0.1\ndump ${work}/mh_2.json\n")
run_shaadi(menhaldi_home "${s}" --scene MenHaldi --seed 4 --quiet)
load(mh_1)
expect_scene(MenHaldi)
expect_overlays(1)
load(mh_2)
expect_scene(LevelScreen)
