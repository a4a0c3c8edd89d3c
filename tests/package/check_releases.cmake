# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The AppStream releases read from a small changelog: two package revisions of one version give
# one release (the newest), an epoch and a Debian revision are not the program's version, an
# item's continuation lines join it, the changelog's words reach the XML as text, and brackets,
# matched or not, leave the lines as they are.
# Usage: cmake -DSOURCE=SOURCE_DIR -P check_releases.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/Releases.cmake)

set(changelog "${CMAKE_CURRENT_BINARY_DIR}/package-releases-changelog")
file(WRITE ${changelog} [[
glimora (1.2-2) unstable; urgency=medium

  * Rebuilt; nothing new for <users> & friends.

 -- A B <a@b.example>  Mon, 05 Jan 2027 10:00:00 +0000

glimora (1.2-1) unstable; urgency=medium

  * Not shown: an older revision of 1.2.

 -- A B <a@b.example>  Sun, 04 Jan 2027 10:00:00 +0000

glimora (1:1.0) unstable; urgency=low

  * Two things:
    the first; and
    the second.
  * Another.

 -- A B <a@b.example>  Thu, 3 Dec 2026 10:00:00 +0000
]])
set(expected [[
    <release version="1.2" date="2027-01-05">
      <description>
        <ul>
          <li>Rebuilt; nothing new for &lt;users&gt; &amp; friends.</li>
        </ul>
      </description>
    </release>
    <release version="1.0" date="2026-12-03">
      <description>
        <ul>
          <li>Two things: the first; and the second.</li>
          <li>Another.</li>
        </ul>
      </description>
    </release>]])
string(REGEX REPLACE "^\n" "" expected "${expected}")

set(PROJECT_VERSION 1.2)
glimora_appstream_releases(${changelog} releases)
if(NOT releases STREQUAL expected)
  message(FATAL_ERROR "releases read as\n${releases}\nexpected\n${expected}")
endif()

# An unmatched "[" once joined every later line into one, and a "]" after it joined the lines between.
file(WRITE ${changelog} [=[
glimora (1.2) unstable; urgency=medium

  * The [ key goes back one slide.
  * The ] key goes on; [both] are kept.

 -- A B <a@b.example>  Mon, 05 Jan 2027 10:00:00 +0000

glimora (1.1) unstable; urgency=medium

  * Older [.

 -- A B <a@b.example>  Sun, 04 Jan 2027 10:00:00 +0000
]=])
set(expected [=[
    <release version="1.2" date="2027-01-05">
      <description>
        <ul>
          <li>The [ key goes back one slide.</li>
          <li>The ] key goes on; [both] are kept.</li>
        </ul>
      </description>
    </release>
    <release version="1.1" date="2027-01-04">
      <description>
        <ul>
          <li>Older [.</li>
        </ul>
      </description>
    </release>]=])
string(REGEX REPLACE "^\n" "" expected "${expected}")
glimora_appstream_releases(${changelog} releases)
if(NOT releases STREQUAL expected)
  message(FATAL_ERROR "releases with brackets read as\n${releases}\nexpected\n${expected}")
endif()

message(STATUS "releases read as expected")
