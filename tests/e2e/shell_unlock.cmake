# A video unlock on the level map lasts into the next run on the same store;
# the back key leads from the map to the menu and from the menu out of the
# app (the runner stops with status 0 where the loop ended).
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/shell_unlock")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(store "${work}/store.json")

# --- run 1: page to level 3, open its popup, watch ---------------------------------
map_to_card(script 3)
string(APPEND script "advance 1\ndump ${work}/1-page.json\n")
run_shaadi(page "${script}" --scene LevelScreen --store "${store}")
load(1-page)
tap_point(cx cy "Level3.png")

string(APPEND script "tap ${cx} ${cy}\ndump ${work}/2-popup.json\n")
run_shaadi(popup "${script}" --scene LevelScreen --store "${store}")
load(2-popup)
tap_point(wx wy "VideoButton1.png")
expect_level(3)

string(APPEND script "tap ${wx} ${wy}\nadvance 1.5\ndump ${work}/3-watched.json\n")
file(REMOVE "${store}")
run_shaadi(watched "${script}" --scene LevelScreen --store "${store}")
load(3-watched)
get(lock store VideoLock_1)
expect("unlocked at the watch tap" "${lock}" "ON")
get(closed store RewardedVideoAdStatus)
get(completed store isVideoCompleted)
expect("the host's report is stored" "${closed} ${completed}" "ON ON")
entries(methods host method)
list(FIND methods ShowRewardedVideo asked)
if(asked EQUAL -1)
  fail("no rewarded video was asked for: ${methods}")
endif()
expect_scene(LevelScreen)

# --- run 2: the same store ------------------------------------------------------
string(CONCAT script "advance 2.1\ndump ${work}/4-again.json\nkey back\nadvance 2.6\n"
           "dump ${work}/5-menu.json\nkey back\nadvance 5\ndump ${work}/6-never.json\n")
run_shaadi(again "${script}" --scene LevelScreen --store "${store}"
           --final-dump "${work}/final.json")
load(4-again)
node(card image "Level3.png")
field(badge "${card}" children 0 image)
field(opacity "${card}" children 0 opacity)
expect("level 3's badge in the next run" "${badge} ${opacity}" "video-button.png 0")
node(card image "Level6.png")
field(opacity "${card}" children 0 opacity)
expect("level 6 is still locked" "${opacity}" "255")

load(5-menu)
expect_scene(MainScreen)
if(EXISTS "${work}/6-never.json")
  fail("the script went on after the back key ended the app")
endif()
load(final)
get(t time)
expect_near("the app ended at the back key" "${t}" 4.7 0.05)
