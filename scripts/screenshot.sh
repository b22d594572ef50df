#!/usr/bin/env bash
# Makes the README's picture of the window: the real window on a virtual X
# server (Xvfb), the sample AIs from the program's folder loaded, a few hundred
# steps run from a fixed seed, the inspector pointing at an ant.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png]   (defaults: build docs/screenshot.png)
# `make screenshot` builds what it needs and runs this.
set -euo pipefail

build="${1:-build}"
output="${2:-docs/screenshot.png}"
tool="$build/screenshot/colonyx-screenshot"
folder="$build/bin"

if [ ! -x "$tool" ]; then
  echo "missing $tool: build it with  cmake --build $build --target colonyx-screenshot" >&2
  exit 1
fi
for ai in forager.so raider.so; do
  if [ ! -f "$folder/$ai" ]; then
    echo "missing $folder/$ai: build the sample AIs with  cmake --build $build --target colonyx_sample_ais" >&2
    exit 1
  fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run not found: install the Debian packages xvfb and xauth (scripts/ensure-deps.sh screenshot)" >&2
  exit 1
fi

mkdir -p "$(dirname "$output")"
# 24-bit screen at 96 dpi, as the layout's pixel sizes assume.
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -dpi 96" \
  env QT_QPA_PLATFORM=xcb "$tool" "$folder" "$output"
