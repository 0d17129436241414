# The leg mehandi (level 8), played from the level map as mehandi.cmake
# plays the hand.
#
# cmake -DSHAADI=<binary> -DSRC=<repo> -DOUT=<dir> -P mehandi_leg.cmake

set(MEHANDI_LEVEL 8)
include(${CMAKE_CURRENT_LIST_DIR}/mehandi.cmake)

