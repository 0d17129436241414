# The dump helpers' own arithmetic on decimal seconds, signs included (a
# wrong sign would let a time check pass for the wrong moment).
# Run by CTest with -DSRC=<repo> (and the usual -DSHAADI, -DOUT, unused here).
cmake_minimum_required(VERSION 3.25)
include(${SRC}/tests/e2e/lib/dump.cmake)

foreach(pair "-4.58;-4580" "-0.5;-500" "3;3000" "2.25;2250" "0.0166;16" "-3;-3000" "12.3456;12345")
  list(GET pair 0 v)
  list(GET pair 1 want)
  _ms(got "${v}")
  if(NOT got EQUAL want)
    message(FATAL_ERROR "_ms(${v}) = ${got}, want ${want}")
  endif()
endforeach()

foreach(row "1.5;-2.25;-0.750" "7.1;0.95;8.050" "0.2;-0.2;0.000" "-1;-0.5;-1.500")
  list(GET row 0 a)
  list(GET row 1 b)
  list(GET row 2 want)
  seconds_plus(got "${a}" "${b}")
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "seconds_plus(${a}, ${b}) = ${got}, want ${want}")
  endif()
endforeach()
