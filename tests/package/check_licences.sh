#!/bin/bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the source tree carries its copyright and licence, in its own header or in
# .reuse/dep5, and every licence named has its text in LICENSES/: "reuse lint" judges it. A new
# file without a header fails this test and names itself.
# Usage: check_licences.sh SOURCE_DIR. Exits 77 (skipped) without reuse, or where SOURCE_DIR is
# not the top of a git checkout: reuse tells sources from build output by what git ignores, and an
# exported tree (the Debian package's, even inside an ignored folder of a checkout) holds its build.
set -u
source=$1
command -v reuse >/dev/null || { echo "SKIP: reuse is not installed (make deps installs it)"; exit 77; }
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)
[ -n "$top" ] && [ "$top" = "$(cd "$source" && pwd -P)" ] ||
  { echo "SKIP: $source is not the top of a git checkout"; exit 77; }
out=$(reuse --root "$source" lint 2>&1) && exit 0
printf '%s\n' "$out"
echo "FAIL: give each file named above the two SPDX lines in a comment at its top, or, where its"
echo "format holds no comment, an entry in .reuse/dep5"
exit 1
