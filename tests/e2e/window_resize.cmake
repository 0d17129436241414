# The window under Xvfb, resized while it runs (SHAADI_TEST_RESIZE, as a
# user dragging its border): the frame is drawn at the new size, still the
# whole design frame stretched to fit, and a click lands on its design point
# under the new exact fit.
include(${CMAKE_CURRENT_LIST_DIR}/window/common.cmake)
if(WINDOW_SKIP)
  return()
endif()
set(dir ${OUT}/window_resize)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/s.txt "advance 0.2\ntap 384 180\nadvance 0.2\nscreenshot ${dir}/shot.png\n")
file(REMOVE ${dir}/store.json)
set(ENV{SHAADI_TEST_RESIZE} "3:450x800")
run_window(151 --window 600x800 --scene EngineTestScene --store ${dir}/store.json
           --script ${dir}/s.txt --record ${dir}/rec.txt --final-dump ${dir}/d.json)
unset(ENV{SHAADI_TEST_RESIZE})

# A view that missed the resize would put this click at x = 288, off the box.
dump_field(${dir}/d.json actions "color;0" 230 actions)
if(NOT actions EQUAL 1)
  message(FATAL_ERROR "the click after the resize missed the box")
endif()
file(STRINGS ${dir}/rec.txt down REGEX "^down ")
if(NOT down MATCHES "^down 38[345]")
  message(FATAL_ERROR "the click arrived at '${down}', want 384 180")
endif()
# The PNG header: width and height of the frame after the resize.
file(READ ${dir}/shot.png ihdr OFFSET 16 LIMIT 8 HEX)
if(NOT ihdr STREQUAL "000001c200000320")
  message(FATAL_ERROR "the frame after the resize is not 450 x 800 (IHDR ${ihdr})")
endif()
message("window resize: redrawn at the new size, clicks follow the new fit")
