# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The releases are kept once, in debian/changelog; the AppStream data is given them from there.
#
#   glimora_appstream_releases(CHANGELOG_FILE OUTPUT_VARIABLE)
#
# sets OUTPUT_VARIABLE to one <release> element per version, newest first, each with its date and
# the entry's items as its description. The newest version must be the project's own: a release
# that forgot either file stops the configure.
# The changelog's words as XML text.
function(glimora_xml_text text output)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

function(glimora_appstream_releases changelog output)
  # A new entry configures the build again, as an edited CMakeLists.txt does.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(READ ${changelog} text)
  # A ";" in the text would split CMake's list of lines, and an unmatched "[" would keep every later
  # ";" from splitting it; each travels as a control character.
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(releases "")
  set(seen "")
  set(version "")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
      # The upstream part: a Debian revision after the last "-" is the package's, not the program's.
      string(REGEX REPLACE "-[^-]*$" "" version "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
      set(items "")
      set(item "")
    elseif(line MATCHES "^  \\* (.*)$")
      string(APPEND items "${item}")
      glimora_xml_text("${CMAKE_MATCH_1}" words)
      set(item "\n          <li>${words}</li>")
    elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
      glimora_xml_text("${CMAKE_MATCH_1}" words)
      string(REPLACE "</li>" " ${words}</li>" item "${item}")
    elseif(line MATCHES "^ -- .*  ([A-Za-z]+, )?([0-9]+) ([A-Za-z]+) ([0-9]+) ")
      set(day ${CMAKE_MATCH_2})
      list(FIND months "${CMAKE_MATCH_3}" month)
      set(year ${CMAKE_MATCH_4})
      if(version STREQUAL "" OR month LESS 0)
        message(FATAL_ERROR "${changelog}: cannot read the entry ending \"${line}\"")
      endif()
      string(APPEND items "${item}")
      # Several package revisions of one version are one release, the newest.
      if(NOT version IN_LIST seen)
        list(APPEND seen ${version})
        math(EXPR month "${month} + 1")
        string(LENGTH "${day}" length)
        if(length EQUAL 1)
          set(day "0${day}")
        endif()
        if(month LESS 10)
          set(month "0${month}")
        endif()
        if(NOT releases STREQUAL "")
          string(APPEND releases "\n")
        endif()
        string(APPEND releases "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                               "      <description>\n        <ul>${items}\n        </ul>\n      </description>\n"
                               "    </release>")
      endif()
      set(version "")
    endif()
  endforeach()
  list(LENGTH seen count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${changelog} holds no release")
  endif()
  list(GET seen 0 newest)
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest release in ${changelog} is ${newest}, the project's version ${PROJECT_VERSION}: "
                        "give both the same version")
  endif()
  string(REPLACE "${semicolon}" ";" releases "${releases}")
  string(REPLACE "${open}" "[" releases "${releases}")
  string(REPLACE "${close}" "]" releases "${releases}")
  set(${output} "${releases}" PARENT_SCOPE)
endfunction()
