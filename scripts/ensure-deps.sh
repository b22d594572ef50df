#!/usr/bin/env bash
# Installs the Debian packages that a make target needs and that are missing:
# as root through apt-get, otherwise prints the install line and stops.
# Usage: scripts/ensure-deps.sh run|test|bench|screenshot
set -euo pipefail

base=(build-essential cmake pkg-config qt6-base-dev libgl-dev)
case "${1:-test}" in
  run) want=("${base[@]}") ;;
  test) want=("${base[@]}" googletest libgtest-dev libgmock-dev) ;;
  bench) want=("${base[@]}" libbenchmark-dev) ;;
  screenshot) want=("${base[@]}" xvfb xauth x11-apps imagemagick) ;;
  *) echo "usage: $0 run|test|bench|screenshot" >&2; exit 2 ;;
esac

missing=()
for pkg in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
