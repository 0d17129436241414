# Shared by the end-to-end scripts: running `shaadi` headless, reading its
# dumps and checking them. A script sets `work` (its own folder under OUT)
# and includes this file:
#
#   include(${SRC}/tests/e2e/lib/dump.cmake)
#
# The current dump is DUMP, read by load(<name>) from ${work}/<name>.json;
# `stage` names it in failure messages. A node is found as its path of JSON
# keys from the root, the keys joined with "|" so that several paths fit in
# one CMake list ("tree|children|0|children|3"); a plain list of keys works
# wherever a path is taken.
#
# Every dump read here fails the test when it names a missing asset, so a
# typo in a file name in the game or a gap in the pack shows at once.
cmake_minimum_required(VERSION 3.25) # empty list elements are kept

# --- running ------------------------------------------------------------------

# try_shaadi(<rc> <stderr> <name> <script text> [args...]): writes the script
# to ${work}/<name>.txt, runs it headless (its output in ${work}/<name>.log)
# and hands back the exit status and the standard error.
function(try_shaadi rcVar errVar name script)
  file(WRITE "${work}/${name}.txt" "${script}")
  execute_process(
    COMMAND "${SHAADI}" --headless --script "${work}/${name}.txt" ${ARGN}
    WORKING_DIRECTORY "${work}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  file(WRITE "${work}/${name}.log" "${out}\n${err}")
  set(${rcVar} "${rc}" PARENT_SCOPE)
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# run_shaadi(<name> <script text> [args...]): as try_shaadi, failing the test
# with the run's output when it does not end with status 0.
function(run_shaadi name script)
  try_shaadi(rc err "${name}" "${script}" ${ARGN})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "shaadi ${ARGN} failed (${rc}) on ${work}/${name}.txt:\n${err}")
  endif()
endfunction()

# map_to_card(<out> <level>): script text that waits out the level map's
# input delay and pages it (one card a page) until <level>'s card is in the
# middle, at (384, 512).
function(map_to_card out level)
  set(s "advance 2.1\n")
  math(EXPR pages "${level} - 1")
  if(pages GREATER 0)
    foreach(i RANGE 1 ${pages})
      string(APPEND s "tap 711 512\nadvance 0.5\n")
    endforeach()
  endif()
  set(${out} "${s}" PARENT_SCOPE)
endfunction()

# move_to(<script var> <x0> <y0> <x1> <y1>): appends to the script the
# "move" lines that lead a held finger in a straight line from (x0, y0) to
# (x1, y1), whole design units, in steps of at most 4 units.
function(move_to script x0 y0 x1 y1)
  set(s "${${script}}")
  math(EXPR dx "${x1} - ${x0}")
  math(EXPR dy "${y1} - ${y0}")
  set(span ${dx})
  if(span LESS 0)
    math(EXPR span "-(${span})")
  endif()
  set(ady ${dy})
  if(ady LESS 0)
    math(EXPR ady "-(${ady})")
  endif()
  if(ady GREATER span)
    set(span ${ady})
  endif()
  math(EXPR steps "(${span} + 3) / 4")
  if(steps LESS 1)
    set(steps 1)
  endif()
  foreach(k RANGE 1 ${steps})
    math(EXPR px "${x0} + ${dx} * ${k} / ${steps}")
    math(EXPR py "${y0} + ${dy} * ${k} / ${steps}")
    string(APPEND s "move ${px} ${py}\n")
  endforeach()
  set(${script} "${s}" PARENT_SCOPE)
endfunction()

# --- reading a dump -------------------------------------------------------------

# read_dump(<out> <file>): the dump's text, after checking that the engine
# found every asset the game asked for.
function(read_dump out file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no dump ${file}")
  endif()
  file(READ "${file}" json)
  string(JSON n ERROR_VARIABLE err LENGTH "${json}" missingAssets)
  if(err)
    message(FATAL_ERROR "${file}: not a dump with a missingAssets list: ${err}")
  endif()
  if(n GREATER 0)
    set(names "")
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON a GET "${json}" missingAssets ${i})
      list(APPEND names "${a}")
    endforeach()
    list(JOIN names ", " names)
    message(FATAL_ERROR "${file}: ${n} missing asset(s): ${names}")
  endif()
  set(${out} "${json}" PARENT_SCOPE)
endfunction()

# load(<name>): ${work}/<name>.json becomes DUMP and <name> the stage.
function(load name)
  read_dump(d "${work}/${name}.json")
  set(DUMP "${d}" PARENT_SCOPE)
  set(stage "${name}" PARENT_SCOPE)
endfunction()

# The tree of DUMP, indexed once per dump: every string(JSON) call parses the
# whole text it is given, so node lookups read each node's own text (kept as
# a global property by path) instead of the whole dump. The index follows
# DUMP by its hash, whoever set DUMP.
set(_IDX_KEYS image file class type)
set_property(GLOBAL PROPERTY _IDX_GEN 0)
function(_index json path gen)
  set_property(GLOBAL APPEND PROPERTY "_IDX${gen}" "${path}")
  set_property(GLOBAL PROPERTY "_IDX${gen}_J|${path}" "${json}")
  foreach(k ${_IDX_KEYS})
    string(JSON v ERROR_VARIABLE err GET "${json}" ${k})
    if(NOT err)
      set_property(GLOBAL PROPERTY "_IDX${gen}_K|${path}|${k}" "${v}")
    endif()
  endforeach()
  string(JSON n ERROR_VARIABLE err LENGTH "${json}" children)
  if(NOT err AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON child GET "${json}" children ${i})
      _index("${child}" "${path}|children|${i}" ${gen})
    endforeach()
  endif()
endfunction()

# _indexed(<gen out>): the index generation of the current DUMP, made anew
# (with fresh names, so nothing of an older dump shows through) when DUMP
# has changed.
function(_indexed out)
  string(MD5 hash "${DUMP}")
  get_property(had GLOBAL PROPERTY _IDX_HASH)
  get_property(gen GLOBAL PROPERTY _IDX_GEN)
  if(NOT hash STREQUAL had)
    math(EXPR gen "${gen} + 1")
    set_property(GLOBAL PROPERTY _IDX_GEN ${gen})
    set_property(GLOBAL PROPERTY _IDX_HASH "${hash}")
    set_property(GLOBAL PROPERTY "_IDX${gen}" "")
    string(JSON tree ERROR_VARIABLE err GET "${DUMP}" tree)
    if(NOT err)
      _index("${tree}" "tree" ${gen})
    endif()
  endif()
  set(${out} ${gen} PARENT_SCOPE)
endfunction()

# json_get(<out> <json> <key>...): the value, or "" when it is absent.
function(json_get out json)
  string(JSON v ERROR_VARIABLE err GET "${json}" ${ARGN})
  if(err)
    set(v "")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# get(<out> <key>...): a value of DUMP, or "" when it is absent.
function(get out)
  json_get(v "${DUMP}" ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# field(<out> <path> <key>...): a value under a node of DUMP; fails when the
# node has no such key.
function(field out path)
  _indexed(gen)
  get_property(j GLOBAL PROPERTY "_IDX${gen}_J|${path}")
  if(j STREQUAL "")
    string(REPLACE "|" ";" keys "${path}")
    string(JSON v ERROR_VARIABLE err GET "${DUMP}" ${keys} ${ARGN})
  else()
    string(JSON v ERROR_VARIABLE err GET "${j}" ${ARGN})
  endif()
  if(err)
    message(FATAL_ERROR "${stage}: no '${ARGN}' at '${path}': ${err}")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# nodes(<out> <key> <value>): the path of every node of DUMP (depth first)
# whose <key> reads <value>; <key> may itself be a list ("color;0").
function(nodes out key value)
  _indexed(gen)
  get_property(paths GLOBAL PROPERTY "_IDX${gen}")
  list(FIND _IDX_KEYS "${key}" kept)
  set(found "")
  foreach(p IN LISTS paths)
    if(kept GREATER -1)
      get_property(has GLOBAL PROPERTY "_IDX${gen}_K|${p}|${key}" SET)
      if(NOT has)
        continue()
      endif()
      get_property(got GLOBAL PROPERTY "_IDX${gen}_K|${p}|${key}")
    else()
      get_property(j GLOBAL PROPERTY "_IDX${gen}_J|${p}")
      string(JSON got ERROR_VARIABLE err GET "${j}" ${key})
      if(err)
        continue()
      endif()
    endif()
    if("${got}" STREQUAL "${value}")
      list(APPEND found "${p}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# node(<out> <key> <value>): the first of them; fails when there is none.
function(node out key value)
  nodes(found "${key}" "${value}")
  if(NOT found)
    message(FATAL_ERROR "${stage}: no node with ${key} '${value}'")
  endif()
  list(GET found 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# node_field(<out> <key> <value> <field>...): a field of that first node.
function(node_field out key value)
  node(n "${key}" "${value}")
  field(v "${n}" ${ARGN})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# count(<out> <key> <value>): how many nodes of DUMP have <key> <value>.
function(count out key value)
  nodes(found "${key}" "${value}")
  list(LENGTH found n)
  set(${out} ${n} PARENT_SCOPE)
endfunction()

# parent(<out> <path>): the path of the node's parent.
function(parent out path)
  string(REGEX REPLACE "\\|children\\|[0-9]+$" "" p "${path}")
  set(${out} "${p}" PARENT_SCOPE)
endfunction()

# centre(<outx> <outy> <path>): the centre of the node's world box, in whole
# design units (math() knows integers only; every box is far larger).
function(centre outx outy path)
  foreach(k 0 1 2 3)
    field(v "${path}" world ${k})
    to_int(w${k} "${v}")
  endforeach()
  math(EXPR cx "(${w0} + ${w2}) / 2")
  math(EXPR cy "(${w1} + ${w3}) / 2")
  set(${outx} ${cx} PARENT_SCOPE)
  set(${outy} ${cy} PARENT_SCOPE)
endfunction()

# tap_point(<outx> <outy> <image>): where to tap the first node showing
# <image>; fails when there is none or its box has no area.
function(tap_point outx outy image)
  node(n image "${image}")
  foreach(k 0 1 2 3)
    field(v "${n}" world ${k})
    to_int(w${k} "${v}")
  endforeach()
  if(NOT w2 GREATER w0 OR NOT w3 GREATER w1)
    message(FATAL_ERROR "${stage}: ${image} has no area to tap: [${w0} ${w1} ${w2} ${w3}]")
  endif()
  centre(cx cy "${n}")
  set(${outx} ${cx} PARENT_SCOPE)
  set(${outy} ${cy} PARENT_SCOPE)
endfunction()

# entries(<out> <list> <field> [WHERE <key> <value>] [FROM <t0>] [TO <t1>]):
# the <field> of every entry of the dump's "audio" or "host" list that has
# one (only those whose <key> is <value>, and t within [t0, t1]).
function(entries out listKey fieldName)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "FROM;TO" "WHERE")
  set(result "")
  string(JSON n LENGTH "${DUMP}" ${listKey})
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON t GET "${DUMP}" ${listKey} ${i} t)
      if((DEFINED arg_FROM AND t LESS arg_FROM) OR (DEFINED arg_TO AND t GREATER arg_TO))
        continue()
      endif()
      if(arg_WHERE)
        list(GET arg_WHERE 0 k)
        list(GET arg_WHERE 1 want)
        string(JSON v ERROR_VARIABLE err GET "${DUMP}" ${listKey} ${i} ${k})
        if(err OR NOT "${v}" STREQUAL "${want}")
          continue()
        endif()
      endif()
      string(JSON v ERROR_VARIABLE err GET "${DUMP}" ${listKey} ${i} ${fieldName})
      if(NOT err)
        list(APPEND result "${v}")
      endif()
    endforeach()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# time_of(<out> <list> <field> <value> [<nth>]): t of the nth (0-based) entry
# of "audio" or "host" whose <field> is <value>, or -1.
function(time_of out listKey fieldName value)
  set(nth 0)
  if(ARGC GREATER 4)
    set(nth ${ARGV4})
  endif()
  set(found -1)
  string(JSON n LENGTH "${DUMP}" ${listKey})
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON v ERROR_VARIABLE err GET "${DUMP}" ${listKey} ${i} ${fieldName})
      if(NOT err AND "${v}" STREQUAL "${value}")
        if(nth EQUAL 0)
          string(JSON found GET "${DUMP}" ${listKey} ${i} t)
          break()
        endif()
        math(EXPR nth "${nth} - 1")
      endif()
    endforeach()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# --- checks -----------------------------------------------------------------------

# fail(<what>): ends the test, naming the stage.
function(fail what)
  if(stage)
    message(FATAL_ERROR "${stage}: ${what}")
  endif()
  message(FATAL_ERROR "${what}")
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    fail("${what}: got '${got}', want '${want}'")
  endif()
endfunction()

# expect_num(<what> <got> <want>): equal as numbers (1.0 is 1).
function(expect_num what got want)
  if(NOT got EQUAL want)
    fail("${what}: got '${got}', want ${want}")
  endif()
endfunction()

# expect_scene(<class>): DUMP's running scene.
function(expect_scene want)
  get(scene scene)
  expect("scene" "${scene}" "${want}")
endfunction()

# expect_level(<n>): DUMP's whichLevel.
function(expect_level want)
  get(level globals whichLevel)
  expect_num("whichLevel" "${level}" "${want}")
endfunction()

# expect_fields(<path> <key> <value> [<key> <value>...]): numeric fields of a
# node.
function(expect_fields path)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} k)
    list(GET args ${j} v)
    field(got "${path}" ${k})
    expect_num("${path} ${k}" "${got}" "${v}")
  endforeach()
endfunction()

# expect_pulsing(<path> <min scale> [<max scale>]): the node runs its one
# pulse and is grown to at least <min> (at most <max>).
function(expect_pulsing path min)
  set(max "")
  if(ARGC GREATER 2)
    set(max "${ARGV2}")
  endif()
  field(a "${path}" actions)
  field(s "${path}" scaleX)
  if(NOT a EQUAL 1 OR s LESS min OR (NOT max STREQUAL "" AND s GREATER max))
    fail("${path} not pulsing: ${a} action(s), scale ${s}, want 1 and ${min}..${max}")
  endif()
endfunction()

# expect_at(<what> <path> <x> <y>): the node's position.
function(expect_at what path x y)
  field(gx "${path}" x)
  field(gy "${path}" y)
  if(NOT (gx EQUAL x AND gy EQUAL y))
    fail("${what}: at (${gx}, ${gy}), want (${x}, ${y})")
  endif()
endfunction()

# expect_log(<line>): DUMP's log has exactly this line.
function(expect_log line)
  string(JSON log GET "${DUMP}" log)
  string(FIND "${log}" "\"${line}\"" at)
  if(at EQUAL -1)
    fail("no log line '${line}'")
  endif()
endfunction()

# expect_near(<what> <got> <want> <tolerance>) on decimal seconds.
function(expect_near what got want tol)
  if(got STREQUAL "")
    fail("${what}: missing (want ${want})")
  endif()
  foreach(v got want tol)
    _ms(${v}_ms "${${v}}")
  endforeach()
  math(EXPR d "${got_ms} - ${want_ms}")
  if(d LESS 0)
    math(EXPR d "-${d}")
  endif()
  if(d GREATER tol_ms)
    fail("${what}: ${got} s, want ${want} s (+-${tol})")
  endif()
endfunction()

# expect_same(<what> <name a> <text a> <name b> <text b>): two dumps (or
# any texts) are the same; when they differ both are written to ${work} as
# <name>.cmp.json for a diff.
function(expect_same what nameA a nameB b)
  if(NOT a STREQUAL b)
    file(WRITE "${work}/${nameA}.cmp.json" "${a}")
    file(WRITE "${work}/${nameB}.cmp.json" "${b}")
    fail("${what}: diff ${work}/${nameA}.cmp.json ${work}/${nameB}.cmp.json")
  endif()
endfunction()

# --- numbers ------------------------------------------------------------------------

# to_int(<out> <value>): "12.7" -> 12, "-3.5" -> -3.
function(to_int out value)
  string(REGEX MATCH "^-?[0-9]+" i "${value}")
  set(${out} ${i} PARENT_SCOPE)
endfunction()

# _ms(<out> <decimal seconds>): whole milliseconds.
function(_ms out v)
  # The sign is taken apart first: "-4.58" is -4580, and "-0.5" is -500.
  set(sign "")
  if(v MATCHES "^-")
    set(sign "-")
    string(SUBSTRING "${v}" 1 -1 v)
  endif()
  string(REGEX MATCH "^[0-9]+" whole "${v}")
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  string(REGEX MATCH "\\.[0-9]+" frac "${v}")
  if(frac STREQUAL "")
    set(ms 000)
  else()
    string(SUBSTRING "${frac}000" 1 3 ms)
  endif()
  math(EXPR r "${sign}(${whole} * 1000 + 1${ms} - 1000)")
  set(${out} "${r}" PARENT_SCOPE)
endfunction()

# seconds_plus(<out> <a> <b>): a + b seconds, to the millisecond.
function(seconds_plus out a b)
  _ms(am "${a}")
  _ms(bm "${b}")
  math(EXPR s "${am} + ${bm}")
  set(sign "")
  if(s LESS 0)
    set(sign "-")
    math(EXPR s "-(${s})")
  endif()
  math(EXPR whole "${s} / 1000")
  math(EXPR frac "${s} % 1000 + 1000")
  string(SUBSTRING "${frac}" 1 3 frac)
  set(${out} "${sign}${whole}.${frac}" PARENT_SCOPE)
endfunction()
