# The window under Xvfb, resized while it runs (SHAADI_TEST_RESIZE, as a
# user dragging its border): the frame is drawn at the new size, still the
# whole design frame stretched to fit, and a click lands on its design point
# under the new exact fit.
include(${CMAKE_CURRENT_LIST_DIR}/window/common.cmake)
if(WINDOW_SKIP)
  return()
endif()
set(work ${OUT}/window_resize)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/s.txt "advance 0.2\ntap 384 180\nadvance 0.2\nscreenshot ${work}/shot.png\n")
file(REMOVE ${work}/store.json)
set(ENV{SHAADI_TEST_RESIZE} "3:450x800")
run_window(151 --window 600x800 --scene EngineTestScene --store ${work}/store.json
           --script ${work}/s.txt --record ${work}/rec.txt --final-dump ${work}/d.json)
unset(ENV{SHAADI_TEST_RESIZE})

# A view that missed the resize would put this click at x = 288, off the box.
load(d)
node_field(actions "color;0" 230 actions)
if(NOT actions EQUAL 1)
  message(FATAL_ERROR "the click after the resize missed the box")
endif()
file(STRINGS ${work}/rec.txt down REGEX "^down ")
if(NOT down MATCHES "^down 38[345]")
  message(FATAL_ERROR "the click arrived at '${down}', want 384 180")
endif()
# The PNG header: width and height of the frame after the resize.
file(READ ${work}/shot.png ihdr OFFSET 16 LIMIT 8 HEX)
if(NOT ihdr STREQUAL "000001c200000320")
  message(FATAL_ERROR "the frame after the resize is not 450 x 800 (IHDR ${ihdr})")
endif()
message("window resize: redrawn at the new size, clicks follow the new fit")
