# The main menu as the dump shows it: its layout when built, its input
# delay, the music switch across going to the background and back, the
# title's tap, and the back key ending the run at once with status 0.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/shell_menu")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# The menu is built at 7 s, its listeners come 2 s later.
set(script "advance 7.05\ndump ${work}/1-built.json\nadvance 2.0\ndump ${work}/2-live.json\n")
run_shaadi(built "${script}")

# --- as built ---------------------------------------------------------------------
load(1-built)
expect_scene(MainScreen)
expect_level(1)
node(layer class MainScreen)
expect_fields("${layer}" scaleX 1 scaleY 0.8)
node(n image MS_background.png)
expect_fields("${n}" x 384 y 512 z 0 scaleY 1.32 actions 0)
node(n image MS_Character1_Item1.png)
expect_fields("${n}" x 416 y 280 z 3)
foreach(eye "Men_Eb.png;622;840" "Girl-Eb.png;318;816")
  list(GET eye 0 img)
  list(GET eye 1 ex)
  list(GET eye 2 ey)
  node(n image "${img}")
  expect_fields("${n}" x ${ex} y ${ey} z 0 scaleX 1 actions 1)
  parent(p "${n}")
  field(pimg "${p}" image)
  expect("${img} rides on the couple" "${pimg}" "MS_Character1_Item1.png")
endforeach()
node(n image Ms_title.png)
expect_fields("${n}" z 4 opacity 254 actions 2)
node(n image MS_play-button.png)
expect_fields("${n}" z 7 actions 2)
foreach(b "Policy.png;675;1005;0" "more-appss.png;581;163;1" "rate-us.png;414;73;1"
        "Sound-On.png;250;152;1")
  list(GET b 0 img)
  list(GET b 1 bx)
  list(GET b 2 by)
  list(GET b 3 acts)
  node(n image "${img}")
  expect_fields("${n}" x ${bx} y ${by} z 5 actions ${acts})
endforeach()
nodes(bands type LayerColor)
list(GET bands 0 band)
expect_fields("${band}" x 0 y 1154 z 100 width 768 height 1024)

# --- input live, the title still shut -----------------------------------------------
load(2-live)
node(n image Ms_title.png)
expect_fields("${n}" x 256 y 1000 opacity 254 actions 2)
node(n image MS_play-button.png)
expect_fields("${n}" x 411 y 254)
tap_point(sx sy Sound-On.png)

# --- the music switch, the background and back ------------------------------------
string(CONCAT script "${script}" "tap ${sx} ${sy}\ndump ${work}/3-off.json\n"
       "background\nadvance 1\nforeground\nadvance 0.6\ndump ${work}/4-back.json\n"
       "tap ${sx} ${sy}\nbackground\nforeground\nadvance 4.4\ndump ${work}/5-on.json\n")
run_shaadi(switch "${script}")

load(3-off)
get(music globals Music)
expect_num("Music after one tap" "${music}" 0)
node(n image Sound-OFF.png)
expect_fields("${n}" opacity 254)
entries(ops audio op FROM 9.04)
entries(vols audio volume FROM 9.04)
expect("music off" "${ops}|${vols}" "effect.play;music.volume|0.0")

load(4-back)
entries(ops audio op FROM 9.06)
expect("away and back with the music off" "${ops}"
       "music.pause;effect.pauseAll;music.volume;effect.volume;music.resume;effect.resumeAll")
entries(vols audio volume FROM 9.06)
if(NOT vols MATCHES "^1\\.17549[0-9]*e-38;1\\.17549[0-9]*e-38$")
  fail("near-silent volumes: ${vols}")
endif()

load(5-on)
get(music globals Music)
expect_num("Music switched back" "${music}" 1)
entries(ops audio op FROM 10.66)
set(want "effect.play;music.volume;music.pause;effect.pauseAll;music.volume;effect.volume")
expect("music on, then away and back" "${ops}"
       "${want};music.resume;effect.resumeAll;music.volume;effect.volume")
entries(vols audio volume FROM 10.66)
list(GET vols 0 v0)
list(GET vols 3 v3)
list(GET vols 4 v4)
expect("the switch restores the music only; the return both" "${v0} ${v3} ${v4}" "1.0 1.0 1.0")
node(n image Ms_title.png)
field(op "${n}" opacity)
expect_num("title tappable 7 s of play after the menu" "${op}" 255)
tap_point(tx ty Ms_title.png)

# --- the title, open after 7 s of play on the menu (time away stands still), then the back key
string(CONCAT script "${script}" "tap ${tx} ${ty}\ndump ${work}/6-title.json\n"
       "key back\nadvance 1\ndump ${work}/7-never.json\n")
run_shaadi(back "${script}" --final-dump "${work}/final.json")

load(6-title)
entries(files audio file FROM 15.0)
expect("the title's voice" "${files}" "main screen title.mp3")
node(n image Ms_title.png)
field(op "${n}" opacity)
expect_num("title shut while it speaks" "${op}" 254)

load(final)
get(t time)
load(6-title)
get(t6 time)
expect("the back key ends the run at once" "${t}" "${t6}")
if(EXISTS "${work}/7-never.json")
  fail("the run went on after the back key")
endif()
load(final)
node(n image MS_background.png)
expect_fields("${n}" actions 1)
