#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Thumbnails of HEIC and WebP photographs: Glimora's cache on one thread against vipsthumbnail
# given every file in one process on one thread (VIPS_CONCURRENCY=1), in one run, as ratios. Both
# run on one and the same core, since vipsthumbnail keeps helper threads even so.
#   bench/formats-vs-vips.sh [BUILD] [COUNT] [WIDTHxHEIGHT]
# HEIC pictures are made twice: with an embedded 320-pixel thumbnail, as phones write them, and
# without one, so the primary picture itself is decoded. Needs webp, libheif-examples and
# libvips-tools.
set -euo pipefail
build=${1:-build}
count=${2:-20}
size=${3:-4032x3024}
bench="$build/bin/glimora-bench"
for tool in cwebp heif-enc vipsthumbnail; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/jpeg" "$work/webp" "$work/heic" "$work/heic-bare" "$work/out"
"$bench" photos "$work/jpeg" "$count" "${size%x*}" "${size#*x}" >/dev/null
for jpeg in "$work"/jpeg/*.jpg; do
  name=$(basename "$jpeg" .jpg)
  echo "cwebp -quiet -q 80 '$jpeg' -o '$work/webp/$name.webp'"
  echo "heif-enc -q 50 -t 320 '$jpeg' -o '$work/heic/$name.heic' >/dev/null"
  echo "heif-enc -q 50 '$jpeg' -o '$work/heic-bare/$name.heic' >/dev/null"
done | xargs -P "$(nproc)" -I{} sh -c {}

# The last core this script may run on.
core=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')

# Seconds of wall time and of processor time (user + system) of a command, on that core.
timed() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "%U %S" -o "$work/cpu" taskset -c "$core" "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$(echo "$end - $start" | bc) $(awk '{print $1 + $2}' "$work/cpu")"
}

printf '%-10s %8s %8s %8s %8s %7s\n' kind ours_s ours_cpu vips_s vips_cpu ratio
for kind in webp heic heic-bare; do
  read -r ours ours_cpu < <(timed "$bench" thumbs "$work/$kind" --threads 1)
  rm -f "$work"/out/*
  read -r vips vips_cpu < <(timed env VIPS_CONCURRENCY=1 vipsthumbnail -s 88 -o "$work/out/%s.jpg" "$work/$kind"/*)
  printf '%-10s %8.3f %8.3f %8.3f %8.3f %7.2f\n' "$kind" "$ours" "$ours_cpu" "$vips" "$vips_cpu" \
    "$(echo "$ours / $vips" | bc -l)"
done
