#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: only what is missing is installed, after one package-list update.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache
  # the second compiler of the tests, and the fuzzing engine (libFuzzer and
  # the sanitizer runtimes come with it)
  clang
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # files, archives, XML
  zlib1g-dev libminizip-dev libexpat1-dev zip python3
  # images
  libpng-dev libjpeg62-turbo-dev libmng-dev
  # image fixtures of the decoder tests are made with its convert
  imagemagick
  # shared pointers, callbacks, signals
  libboost-dev
  # window, input, OpenGL
  libsdl2-dev libgl-dev libgl1-mesa-dri xvfb xauth
  # the program's window seen from outside in its tests (title, keys, close)
  libx11-dev libxtst-dev
  # sound
  libopenal-dev libvorbis-dev vorbis-tools sox
  # fonts
  libfreetype-dev libfontconfig-dev fonts-liberation2
  # the Hebrew letters of the right-to-left font
  fonts-dejavu-core
  # pictures: SVG sources rendered to PNG at build time
  librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
