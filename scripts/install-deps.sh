#!/usr/bin/env bash
# Installs, where it is missing, what the scripts need on Debian 12
# (bookworm), the release this set-up targets. Run as root.
#
#   bash scripts/install-deps.sh        all that scripts/test.sh needs
#   bash scripts/install-deps.sh demo   what scripts/demo.sh needs (a Linux build)
#   bash scripts/install-deps.sh fuzz   what scripts/fuzz.sh needs (clang, libFuzzer)
set -euo pipefail

install_missing() {  # package...
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# clang with its libFuzzer and sanitizer runtimes. The runtimes come in a
# package per clang version, so the one that fits the installed clang is
# taken, whichever version that is.
install_fuzzing() {
  command -v clang >/dev/null 2>&1 || install_missing clang
  local probe='extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }'
  if ! clang -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - <<<"$probe" >/dev/null 2>&1; then
    local major
    major=$(clang -dumpversion | cut -d. -f1)
    if ((major >= 14)); then
      install_missing "libclang-rt-$major-dev"
    else
      install_missing "libclang-common-$major-dev"
    fi
  fi
}

case "${1:-all}" in
  demo)
    install_missing cmake g++ make
    ;;
  fuzz)
    install_fuzzing
    ;;
  all)
    install_missing cmake g++ make googletest libexpat1-dev g++-mingw-w64-x86-64 wine64 clang-format
    install_fuzzing
    ;;
  *)
    echo "usage: $0 [demo|fuzz]" >&2
    exit 2
    ;;
esac
