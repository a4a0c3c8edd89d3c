# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a text file of the source tree a constant of a target's code, so a file that is both
# installed and written by the program has one source:
#   glimora_embed_text(target MimePackage ${CMAKE_SOURCE_DIR}/data/glimora-list.xml)
# gives the header "embedded/MimePackage.h" with  inline constexpr char MimePackage[] = "...";
function(glimora_embed_text target name file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} content)
  if(content MATCHES "\\)embedded\"")
    message(FATAL_ERROR "glimora_embed_text: ${file} holds the raw string's closing mark")
  endif()
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  file(CONFIGURE OUTPUT ${folder}/embedded/${name}.h
       CONTENT "#pragma once\n// Generated from @file@.\ninline constexpr char @name@[] = R\"embedded(@content@)embedded\";\n"
       @ONLY)
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
