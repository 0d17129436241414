# The level map's video popup through the runner: the dismiss button keeps
# the lock; a watch whose video fails still unlocks at the tap and records
# the host's report; the level waits for the next tap on its card, and then
# takes 0.2 + 7.5 s of progress, 0.5 s and a 1.0-s fade.
# Run by CTest with -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir>.
include(${SRC}/tests/e2e/lib/dump.cmake)

set(work "${OUT}/shell_popup")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(args --scene LevelScreen --video-fails)

map_to_card(script 3)
string(APPEND script "advance 1\ndump ${work}/1-page.json\n")
run_shaadi(page "${script}" ${args})
load(1-page)
tap_point(cx cy "Level3.png")

string(APPEND script "tap ${cx} ${cy}\ndump ${work}/2-popup.json\n")
run_shaadi(popup "${script}" ${args})
load(2-popup)
tap_point(wx wy "VideoButton1.png")
tap_point(dx dy "VideoButton2.png")

string(APPEND script "tap ${dx} ${dy}\nadvance 0.5\ndump ${work}/3-dismissed.json\n"
       "tap ${cx} ${cy}\ndump ${work}/4-again.json\n"
       "tap ${wx} ${wy}\nadvance 1.5\ndump ${work}/5-watched.json\n"
       "tap ${cx} ${cy}\nadvance 8.25\ndump ${work}/6-redirect.json\n")
run_shaadi(all "${script}" ${args} --final-dump "${work}/final.json")

# The popup layer holds the panel; the progress overlay holds its background.
macro(overlays)
  node(panel image "Videopoup.png")
  parent(popup "${panel}")
  node(bg image "Loadingbg.png")
  parent(progress "${bg}")
  node(card image "Level3.png")
endmacro()

load(2-popup)
overlays()
expect_fields("${popup}" scaleX 1 z 20)
expect_fields("${progress}" scaleX 0)
expect_level(3)

load(3-dismissed)
overlays()
expect_fields("${popup}" scaleX 0)
expect_fields("${card}|children|0" opacity 255)
get(lock store VideoLock_1)
expect("dismiss keeps the lock" "${lock}" "")
entries(methods host method)
list(FIND methods ShowRewardedVideo asked)
expect("no video asked for on dismiss" "${asked}" "-1")
expect_level(3)

load(4-again)
overlays()
expect_fields("${popup}" scaleX 1)

load(5-watched)
overlays()
expect_fields("${popup}" scaleX 0)
expect_fields("${progress}" scaleX 0)
expect_fields("${card}|children|0" opacity 0)
get(lock store VideoLock_1)
get(closed store RewardedVideoAdStatus)
get(completed store isVideoCompleted)
expect("a failed video still unlocks" "${lock} ${closed} ${completed}" "ON OFF OFF")
expect_scene(LevelScreen)

load(final)
time_of(tw host method ShowRewardedVideo)
time_of(tc audio file sparkle.mp3 0)
seconds_plus(want "${tw}" 1.5)
expect_near("the card's next tap starts the level" "${tc}" "${want}" 0.05)
seconds_plus(want "${tc}" 7.7)
time_of(t host method hide_banner_rect 1)
expect_near("progress full" "${t}" "${want}" 0.05)
seconds_plus(want "${tc}" 8.2)
time_of(t host method loadInterstitialAd 1)
expect_near("LevelRedirect" "${t}" "${want}" 0.05)
load(6-redirect)
expect_scene(CardView)
expect_level(3)
