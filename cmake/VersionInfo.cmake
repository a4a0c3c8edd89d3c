# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The program's version information, embedded in its executable as an ELF note that
# platform/VersionInfo reads back from the file at run time:
#   owner "Glimora", type 1; the description holds the file version as two 32-bit numbers
#   (major << 16 | minor, release << 16 | build), then "Name\0Value\0" string pairs in UTF-8,
#   ended by an empty name.
#
#   glimora_version_info(target VERSION 2.0.15.3 PRODUCT_NAME "..." COPYRIGHT "..." [COMMENTS "..."]
#                        [LICENSE "..."])
#
# A string left out is absent from the note, as a missing string of a version resource is.
set(GLIMORA_VERSION_INFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/VersionInfo.cpp.in)

function(glimora_version_info target)
  cmake_parse_arguments(ARG "" "VERSION;PRODUCT_NAME;COPYRIGHT;COMMENTS;LICENSE" "" ${ARGN})
  if(NOT ARG_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "glimora_version_info: VERSION \"${ARG_VERSION}\" is not one to four numbers")
  endif()
  string(REPLACE "." ";" parts "${ARG_VERSION}")
  list(APPEND parts 0 0 0)
  list(SUBLIST parts 0 4 parts)
  foreach(part ${parts})
    if(part GREATER 65535)
      message(FATAL_ERROR "glimora_version_info: each number of VERSION must fit 16 bits")
    endif()
  endforeach()
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 release)
  list(GET parts 3 build)
  math(EXPR VERSION_MS "(${major} << 16) | ${minor}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR VERSION_LS "(${release} << 16) | ${build}" OUTPUT_FORMAT HEXADECIMAL)

  # Written as byte values, so no text needs escaping for C++.
  set(strings "")
  foreach(pair "ProductName;PRODUCT_NAME" "FileVersion;VERSION" "LegalCopyright;COPYRIGHT" "Comments;COMMENTS"
               "License;LICENSE")
    list(GET pair 0 name)
    list(GET pair 1 argument)
    if(DEFINED ARG_${argument})
      string(HEX "${name}" hex_name)
      string(HEX "${ARG_${argument}}" hex_value)
      string(APPEND strings "${hex_name}00${hex_value}00")
    endif()
  endforeach()
  string(APPEND strings "00")
  string(LENGTH "${strings}" length)
  math(EXPR remainder "(${length} / 2) % 4")
  if(remainder)
    math(EXPR padding "4 - ${remainder}")
    foreach(i RANGE 1 ${padding})
      string(APPEND strings "00")
    endforeach()
  endif()
  string(LENGTH "${strings}" length)
  math(EXPR STRINGS_SIZE "${length} / 2")
  string(REGEX REPLACE "(..)" "0x\\1," STRINGS_BYTES "${strings}")

  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.cpp)
  configure_file(${GLIMORA_VERSION_INFO_TEMPLATE} ${output} @ONLY)
  target_sources(${target} PRIVATE ${output})
endfunction()
