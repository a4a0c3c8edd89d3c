#!/bin/bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package is built and tested from debian/control's Build-Depends, the developer's
# build from the Makefile's PACKAGES: a package added to one and not the other builds here and
# fails on a clean machine, or skips its tests there. Every package of PACKAGES must be a build
# dependency, but for those the package build does not need:
#   g++               build-essential, which every Debian build has (and lintian asks not to name)
#   libbenchmark-dev  the benchmarks are not built for the package
#   reuse             the licence check runs on a git checkout only
# Usage: check_build_depends.sh SOURCE_DIR
set -u
source=$1
exempt=" g++ libbenchmark-dev reuse "
packages=$(sed -n '/^PACKAGES :=/,/[^\\]$/p' "$source/Makefile" | sed 's/^PACKAGES :=//; s/\\$//')
[ -n "$packages" ] || { echo "FAIL: no PACKAGES in $source/Makefile"; exit 1; }
depends=$(sed -n '/^Build-Depends:/,/^[^ ]/{/^ /p}' "$source/debian/control" | sed 's/^ *\([^ ,(<]*\).*/\1/')
[ -n "$depends" ] || { echo "FAIL: no Build-Depends in $source/debian/control"; exit 1; }
status=0
for package in $packages; do
  case "$exempt" in *" $package "*) continue ;; esac
  if ! printf '%s\n' "$depends" | grep -qxF "$package"; then
    echo "FAIL: $package is in the Makefile's PACKAGES but not in debian/control's Build-Depends" \
         "(add it there, with <!nocheck> when only the tests need it)"
    status=1
  fi
done
[ $status = 0 ] && echo "all $(echo $packages | wc -w) packages of the Makefile are build dependencies or exempt"
exit $status
