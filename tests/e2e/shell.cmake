# From launch through the splash, the main menu, the play button and the
# level map to a tap on an open card: the calls, sounds, keys and timings
# of the shell along the way, and the level's first scene at the end.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/shell")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# Stage by stage, so that every tap lands on the centre the dump reports.
set(script "advance 0.1\ndump ${work}/1-splash.json\nadvance 9.0\ndump ${work}/2-menu.json\n")
run_shaadi(menu "${script}")
load(2-menu)
tap_point(px py "MS_play-button.png")

# A tap on empty space first: only the touch-end debug line answers.
string(APPEND script "tap 740 60\ntap ${px} ${py}\nadvance 9.3\ndump ${work}/3-map.json\n")
run_shaadi(map "${script}")
load(3-map)
tap_point(cx cy "Level1.png")

string(APPEND script "tap 740 60\ntap ${cx} ${cy}\nadvance 8.35\ndump ${work}/4-redirect.json\n"
       "advance 1.1\ndump ${work}/5-level.json\n")
run_shaadi(level "${script}" --final-dump "${work}/final.json")

# --- launch and splash --------------------------------------------------------
load(1-splash)
expect_scene(SplashScreen)
entries(methods host method)
expect("host calls at launch" "${methods}" "loadInterstitialAd")
get(ratio store AdScaleRatio)
get(loaded store isAdLoaded)
expect("launch keys" "${ratio} ${loaded}" "1.0 OFF")
entries(ops audio op)
entries(files audio file)
expect("launch music" "${ops} ${files}" "music.play BackGround.mp3")
get(tall globals isIphone5)
expect("tall-screen flag" "${tall}" "ON")

# --- main menu after 7 s ----------------------------------------------------
load(2-menu)
expect_scene(MainScreen)
time_of(t audio op music.stop)
expect_near("menu built" "${t}" 7.0 0.05)
entries(ops audio op FROM 6.9 TO 7.1)
expect("menu music" "${ops}" "music.stop;music.play;music.volume")
time_of(t audio file mainmusic-4.mp3)
expect_near("menu music starts" "${t}" 7.0 0.05)
entries(methods host method FROM 6.9 TO 7.1)
expect("menu banners" "${methods}" "hide_banner_rect;showAd;hide_banner_rect;showAd")
expect_level(1)

# --- play: 7 s of loading, then the map -----------------------------------------
load(final)
time_of(tp audio file sparkle.mp3 0)
expect_near("play tapped" "${tp}" 9.1 0.05)
seconds_plus(tp1 "${tp}" 0.05)
entries(methods host method FROM ${tp} TO ${tp1})
expect("play's banners, then the overlay's" "${methods}"
       "hide_banner;showAd_rect;hide_banner;showAd_rect")
# The overlay goes with the switch, in the frame its bar would have ended: the
# map's build swaps the banners back.
time_of(tm host method hide_banner_rect 2)
seconds_plus(want "${tp}" 7.0)
expect_near("map built 7 s after the tap" "${tm}" "${want}" 0.05)
seconds_plus(tm1 "${tm}" 0.05)
entries(methods host method FROM ${tm} TO ${tm1})
expect("the map's banners" "${methods}" "hide_banner_rect;showAd")

load(3-map)
expect_scene(LevelScreen)
foreach(n 1 2 3 4 5)
  get(lock store "VideoLock_${n}")
  expect("no lock key on a fresh store" "${lock}" "")
endforeach()

# --- the card: 0.2 + 7.5 s of progress, 0.5 s, then a 1.0-s fade --------------------
load(final)
time_of(tc audio file sparkle.mp3 1)
seconds_plus(want "${tm}" 2.0)
if(tc LESS want)
  fail("the card answered before the map's 2-s input delay: ${tc}")
endif()
seconds_plus(tc1 "${tc}" 0.05)
entries(methods host method FROM ${tc} TO ${tc1})
expect("level start banners" "${methods}" "hide_banner;showAd_rect")
time_of(t host method hide_banner_rect 3)
seconds_plus(want "${tc}" 7.7)
expect_near("progress full" "${t}" "${want}" 0.05)
seconds_plus(want "${tc}" 8.2)
time_of(t audio op effect.stopAll)
expect_near("LevelRedirect stops the effects" "${t}" "${want}" 0.05)
time_of(t host method loadInterstitialAd 1)
expect_near("LevelRedirect asks for an interstitial" "${t}" "${want}" 0.05)
entries(methods host method)
list(FIND methods ShowInterstitialAd shown)
expect("no interstitial on the way in" "${shown}" "-1")

load(4-redirect)
expect_scene(View4_MemoryGame)
load(5-level)
expect_scene(View4_MemoryGame)
expect_level(1)

# The developer's touch-end lines of the menu and the map (the play and card
# taps switch input off before their touch ends).
load(final)
get(log log)
string(REGEX MATCHALL "\"touch end 0: [0-9.-]+, [0-9.-]+\"" ends "${log}")
list(LENGTH ends n)
expect("touch-end lines numbered per screen" "${n}" "2")
