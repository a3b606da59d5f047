#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: only what is missing is installed, after one package-list update,
# and the German locale the tests need is generated only when it is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache
  # the linker (a faster one than the default)
  lld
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
  # a stacking window manager on the tests' virtual screen: the window's
  # frame, place and stacking through full screen and back
  openbox
  # sound
  libopenal-dev libvorbis-dev vorbis-tools sox
  # fonts
  libfreetype-dev libfontconfig-dev fonts-liberation2
  # the Hebrew letters of the right-to-left font
  fonts-dejavu-core
  # pictures: SVG sources rendered to PNG at build time
  librsvg2-bin
  # the German locale (a decimal comma) of the test that reads numbers the
  # same in any process locale; generated below
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Generated only when missing: enabled in /etc/locale.gen (locale-gen builds
# every locale listed there, and only those).
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  if ! grep -qx 'de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
