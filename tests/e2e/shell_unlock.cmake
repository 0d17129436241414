# A video unlock on the level map lasts into the next run on the same store;
# the back key leads from the map to the menu and from the menu out of the
# app (the runner stops with status 0 where the loop ended).
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include("${CMAKE_CURRENT_LIST_DIR}/shell/dump.cmake")

set(work "${OUT}/shell_unlock")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(store "${work}/store.json")

# --- run 1: page to level 3, open its popup, watch ---------------------------------
set(script "advance 2.1\n")
foreach(i 1 2)
  string(APPEND script "tap 711 512\nadvance 0.5\n")
endforeach()
string(APPEND script "advance 1\ndump ${work}/1-page.json\n")
run_shaadi("${work}" "${script}" --scene LevelScreen --store "${store}")
file(READ "${work}/1-page.json" page)
dump_centre(cx cy "${page}" "Level3.png")

string(APPEND script "tap ${cx} ${cy}\ndump ${work}/2-popup.json\n")
run_shaadi("${work}" "${script}" --scene LevelScreen --store "${store}")
file(READ "${work}/2-popup.json" popup)
dump_centre(wx wy "${popup}" "VideoButton1.png")
dump_get(which "${popup}" globals whichLevel)
expect("a locked card names its level" "${which}" "3")

string(APPEND script "tap ${wx} ${wy}\nadvance 1.5\ndump ${work}/3-watched.json\n")
file(REMOVE "${store}")
run_shaadi("${work}" "${script}" --scene LevelScreen --store "${store}")
file(READ "${work}/3-watched.json" watched)
dump_get(lock "${watched}" store VideoLock_1)
expect("unlocked at the watch tap" "${lock}" "ON")
dump_get(closed "${watched}" store RewardedVideoAdStatus)
dump_get(completed "${watched}" store isVideoCompleted)
expect("the host's report is stored" "${closed} ${completed}" "ON ON")
dump_entries(methods "${watched}" host method)
list(FIND methods ShowRewardedVideo asked)
if(asked EQUAL -1)
  message(FATAL_ERROR "no rewarded video was asked for: ${methods}")
endif()
dump_get(scene "${watched}" scene)
expect("the unlock does not start the level" "${scene}" "LevelScreen")

# --- run 2: the same store ------------------------------------------------------
string(CONCAT script "advance 2.1\ndump ${work}/4-again.json\nkey back\nadvance 2.6\n"
           "dump ${work}/5-menu.json\nkey back\nadvance 5\ndump ${work}/6-never.json\n")
run_shaadi("${work}" "${script}" --scene LevelScreen --store "${store}"
           --final-dump "${work}/final.json")
file(READ "${work}/4-again.json" again)
dump_node(card "${again}" "Level3.png")
dump_get(badge "${again}" ${card} children 0 image)
dump_get(opacity "${again}" ${card} children 0 opacity)
expect("level 3's badge in the next run" "${badge} ${opacity}" "video-button.png 0")
dump_node(card "${again}" "Level6.png")
dump_get(opacity "${again}" ${card} children 0 opacity)
expect("level 6 is still locked" "${opacity}" "255")

file(READ "${work}/5-menu.json" menu)
dump_get(scene "${menu}" scene)
expect("back from the map" "${scene}" "MainScreen")
if(EXISTS "${work}/6-never.json")
  message(FATAL_ERROR "the script went on after the back key ended the app")
endif()
file(READ "${work}/final.json" final)
dump_get(t "${final}" time)
expect_near("the app ended at the back key" "${t}" 4.7 0.05)
