#!/bin/bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a fresh prefix and checks each installed file with the desktop's own
# tools. Exits 77 (skipped) when a tool is missing: make deps installs them all.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime mimetype man readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

entry=$prefix/share/applications/com.orvessa.Glimora.desktop
metainfo=$prefix/share/metainfo/com.orvessa.Glimora.metainfo.xml
for file in bin/glimora share/icons/hicolor/scalable/apps/com.orvessa.Glimora.svg share/mime/packages/glimora-list.xml \
            share/man/man1/glimora.1; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/glimora" ] || fail "the program is not executable"
for page in "$source"/data/help/*; do
  cmp -s "$page" "$prefix/share/glimora/help/$(basename "$page")" || fail "help page $(basename "$page") is not installed"
done

out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop entry: $out"
# The association is the user's choice in the options dialog, never the installed entry's.
grep -q '^MimeType=' "$entry" && fail "the installed desktop entry names file types"
# Pedantic hints (P:) are allowed: the component ID keeps its capitals, since users' defaults name
# its desktop file. Errors and warnings are not.
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)
status_metainfo=$?
problems=$(printf '%s\n' "$out" | grep -E '^[EW]:')
[ $status_metainfo = 0 ] && [ -z "$problems" ] || fail "metainfo: $out"
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/glimora.1" 2>&1 >/dev/null)
[ -z "$out" ] || fail "man page: $out"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/com.orvessa.Glimora.svg" || fail "the icon is no SVG"

# A staging prefix gets no generated cache: those are the package manager's or the running
# system's to make.
generated=$(cd "$prefix" && find share/mime share/icons share/applications -type f \
            ! -path 'share/mime/packages/*' ! -name '*.desktop' ! -name '*.svg' 2>/dev/null)
[ -z "$generated" ] || fail "the install wrote generated caches: $generated"

# The installed type is known to the desktop once the prefix is among its data folders and its
# database is updated, as the package's trigger does.
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the installed package"
printf '/photos/a.jpg\r\n' > "$prefix/list.glm"
type=$(env -u XDG_CURRENT_DESKTOP XDG_DATA_HOME="$prefix/nothing" XDG_DATA_DIRS="$prefix/share" \
       xdg-mime query filetype "$prefix/list.glm")
[ "$type" = application/x-glimora-list ] || fail "an installed list reads as '$type'"

readelf -n "$prefix/bin/glimora" | grep -q '^ *Glimora ' || fail "the installed program carries no version information"

[ $status = 0 ] && echo "installed and valid: $(cd "$prefix" && find . -type f | wc -l) files"
exit $status
