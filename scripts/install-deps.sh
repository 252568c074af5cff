#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, where it
# is missing. Run as root.
set -euo pipefail

packages=(cmake g++ make googletest g++-mingw-w64-x86-64 wine64 clang libclang-rt-14-dev clang-format)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
