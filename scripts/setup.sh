#!/usr/bin/env bash
# Installs the Debian packages Lookwise needs. Idempotent: apt-get runs only when a package is
# missing, and `apt-get update` only then.
#   scripts/setup.sh          packages to build and test both targets
#   scripts/setup.sh tools    also the reference tools for fixtures and benchmarks
set -euo pipefail

build_pkgs=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  zlib1g-dev libboost1.81-dev libicu-dev googletest libgtest-dev
  wine wine64 xvfb xauth x11-utils
  python3 libgs10-common fonts-urw-base35 libssl-dev
  fonts-wine fonts-noto-core fonts-wqy-microhei
)
tool_pkgs=(
  ripgrep poppler-utils antiword catdoc docx2txt odt2txt unar qpdf ghostscript groff
  libreoffice-writer ffmpeg libimage-exiftool-perl zip unzip imagemagick wordnet-base hunspell-en-us
  hyperfine python3 python3-docx w3m wamerican
)

want=("${build_pkgs[@]}")
if [[ "${1:-}" == "tools" ]]; then
  want+=("${tool_pkgs[@]}")
fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
