# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one test program's test with TMPDIR in a folder of its own, and fails when the test's root
# (HOME, XDG folders and all it made there) is left behind.
# Usage: cmake -DPROGRAM=... -DFILTER=... -DTEMP=... -P check_root_removed.cmake
file(REMOVE_RECURSE ${TEMP})
file(MAKE_DIRECTORY ${TEMP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${TEMP} ${PROGRAM} --gtest_filter=${FILTER}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FILTER} failed: ${result}")
endif()
file(GLOB left ${TEMP}/*)
if(left)
  message(FATAL_ERROR "the test left ${left}")
endif()
