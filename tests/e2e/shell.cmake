# From launch through the splash, the main menu, the play button and the
# level map to a tap on an open card: the calls, sounds, keys and timings
# of the shell along the way, and the level's first scene at the end.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include("${CMAKE_CURRENT_LIST_DIR}/shell/dump.cmake")

set(work "${OUT}/shell")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Stage by stage, so that every tap lands on the centre the dump reports.
set(script "advance 0.1\ndump ${work}/1-splash.json\nadvance 9.0\ndump ${work}/2-menu.json\n")
run_shaadi("${work}" "${script}")
file(READ "${work}/2-menu.json" menu)
dump_centre(px py "${menu}" "MS_play-button.png")

# A tap on empty space first: only the touch-end debug line answers.
string(APPEND script "tap 740 60\ntap ${px} ${py}\nadvance 9.3\ndump ${work}/3-map.json\n")
run_shaadi("${work}" "${script}")
file(READ "${work}/3-map.json" map)
dump_centre(cx cy "${map}" "Level1.png")

string(APPEND script "tap 740 60\ntap ${cx} ${cy}\nadvance 8.35\ndump ${work}/4-redirect.json\n"
       "advance 1.1\ndump ${work}/5-level.json\n")
run_shaadi("${work}" "${script}" --final-dump "${work}/final.json")

# --- launch and splash --------------------------------------------------------
file(READ "${work}/1-splash.json" splash)
dump_get(scene "${splash}" scene)
expect("scene at launch" "${scene}" "SplashScreen")
dump_entries(methods "${splash}" host method)
expect("host calls at launch" "${methods}" "loadInterstitialAd")
dump_get(ratio "${splash}" store AdScaleRatio)
dump_get(loaded "${splash}" store isAdLoaded)
expect("launch keys" "${ratio} ${loaded}" "1.0 OFF")
dump_entries(ops "${splash}" audio op)
dump_entries(files "${splash}" audio file)
expect("launch music" "${ops} ${files}" "music.play BackGround.mp3")
dump_get(tall "${splash}" globals isIphone5)
expect("tall-screen flag" "${tall}" "ON")

# --- main menu after 7 s ----------------------------------------------------
dump_get(scene "${menu}" scene)
expect("scene after the splash" "${scene}" "MainScreen")
dump_time_of(t "${menu}" audio op music.stop)
expect_near("menu built" "${t}" 7.0 0.05)
dump_entries(ops "${menu}" audio op 6.9 7.1)
expect("menu music" "${ops}" "music.stop;music.play;music.volume")
dump_time_of(t "${menu}" audio file mainmusic-4.mp3)
expect_near("menu music starts" "${t}" 7.0 0.05)
dump_entries(methods "${menu}" host method 6.9 7.1)
expect("menu banners" "${methods}" "hide_banner_rect;showAd;hide_banner_rect;showAd")
dump_get(level "${menu}" globals whichLevel)
expect("the menu sets whichLevel" "${level}" "1")

# --- play: 7 s of loading, then the map -----------------------------------------
file(READ "${work}/final.json" final)
dump_time_of(tp "${final}" audio file sparkle.mp3 0)
expect_near("play tapped" "${tp}" 9.1 0.05)
seconds_plus(tp1 "${tp}" 0.05)
dump_entries(methods "${final}" host method ${tp} ${tp1})
expect("play's banners, then the overlay's" "${methods}"
       "hide_banner;showAd_rect;hide_banner;showAd_rect")
# The overlay goes with the switch, in the frame its bar would have ended: the
# map's build swaps the banners back.
dump_time_of(tm "${final}" host method hide_banner_rect 2)
seconds_plus(want "${tp}" 7.0)
expect_near("map built 7 s after the tap" "${tm}" "${want}" 0.05)
seconds_plus(tm1 "${tm}" 0.05)
dump_entries(methods "${final}" host method ${tm} ${tm1})
expect("the map's banners" "${methods}" "hide_banner_rect;showAd")
dump_get(scene "${map}" scene)
expect("scene after play" "${scene}" "LevelScreen")
foreach(n 1 2 3 4 5)
  dump_get(lock "${map}" store "VideoLock_${n}")
  expect("no lock key on a fresh store" "${lock}" "")
endforeach()

# --- the card: 0.2 + 7.5 s of progress, 0.5 s, then a 1.0-s fade --------------------
dump_time_of(tc "${final}" audio file sparkle.mp3 1)
seconds_plus(want "${tm}" 2.0)
if(tc LESS want)
  message(FATAL_ERROR "the card answered before the map's 2-s input delay: ${tc}")
endif()
seconds_plus(tc1 "${tc}" 0.05)
dump_entries(methods "${final}" host method ${tc} ${tc1})
expect("level start banners" "${methods}" "hide_banner;showAd_rect")
dump_time_of(t "${final}" host method hide_banner_rect 3)
seconds_plus(want "${tc}" 7.7)
expect_near("progress full" "${t}" "${want}" 0.05)
seconds_plus(want "${tc}" 8.2)
dump_time_of(t "${final}" audio op effect.stopAll)
expect_near("LevelRedirect stops the effects" "${t}" "${want}" 0.05)
dump_time_of(t "${final}" host method loadInterstitialAd 1)
expect_near("LevelRedirect asks for an interstitial" "${t}" "${want}" 0.05)
dump_entries(methods "${final}" host method)
list(FIND methods ShowInterstitialAd shown)
expect("no interstitial on the way in" "${shown}" "-1")

file(READ "${work}/4-redirect.json" redirect)
dump_get(scene "${redirect}" scene)
expect("the first scene is faded in" "${scene}" "View4_MemoryGame")
file(READ "${work}/5-level.json" level)
dump_get(scene "${level}" scene)
expect("level 1's first scene" "${scene}" "View4_MemoryGame")
dump_get(which "${level}" globals whichLevel)
expect("whichLevel in the level" "${which}" "1")

# The developer's touch-end lines of the menu and the map (the play and card
# taps switch input off before their touch ends).
dump_get(log "${final}" log)
string(REGEX MATCHALL "\"touch end 0: [0-9.-]+, [0-9.-]+\"" ends "${log}")
list(LENGTH ends n)
expect("touch-end lines numbered per screen" "${n}" "2")
