#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent: asks dpkg first and touches apt only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  lld  # links the test programs in half the time
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-net-dev libsdl2-gfx-dev
  libfreetype-dev libharfbuzz-dev libsqlite3-dev libsqlitecpp-dev libpugixml-dev
  libpolyclipping-dev libpotrace-dev libminizip-dev zlib1g-dev libinih-dev
  libboost-filesystem-dev libboost-system-dev nlohmann-json3-dev libutfcpp-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  potrace  # the tracing benchmark compares against the tool
  librsvg2-bin  # the SVG import benchmark compares against rsvg-convert
  xvfb xauth openssl unzip curl
  fonts-dejavu-core fonts-tlwg-garuda-ttf fonts-ipafont-gothic
  adwaita-icon-theme
  hershey-fonts-data
  fonts-tlwg-loma-ttf fonts-droid-fallback fonts-font-awesome python3-fonttools
  fonts-tlwg-norasi-ttf  # the script font's Thai letters are drawn from it
  tesseract-ocr tesseract-ocr-tha tesseract-ocr-eng  # stitched names are read back by OCR
)

# The fuzzing build (scripts/fuzz.sh): clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
