#!/usr/bin/env bash
# scripts/setup on a machine where nothing is installed, as a user that is not root:
# it installs through sudo with the non-interactive front end passed on the command line,
# and picks the sanitizer runtime of the clang on PATH.
set -euo pipefail
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

tool() { printf '#!/bin/sh\n%s\n' "$2" > "$fake/$1"; chmod +x "$fake/$1"; }
tool id 'echo 1000'
tool dpkg-query 'exit 1'
tool sudo 'echo "sudo $*" >> '"$fake"'/log; shift 0; exec "$@"'
tool env 'echo "env $*" >> '"$fake"'/log; exit 0'

check() {   # <clang version line> <apt-cache answer> <runtime package expected>
  tool clang "echo '$1'"
  tool apt-cache "[ -n '$2' ] && echo '$2'; exit 0"
  : > "$fake/log"
  PATH="$fake:$PATH" bash "$source_dir/scripts/setup" > /dev/null
  grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get update' "$fake/log" \
    || { echo "no update through sudo with the front end:"; cat "$fake/log"; exit 1; }
  grep '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install' "$fake/log" | grep -qw -- "$3" \
    || { echo "for '$1' expected $3:"; cat "$fake/log"; exit 1; }
}
check 'Debian clang version 16.0.6 (15)' 'Package: libclang-rt-16-dev' libclang-rt-16-dev
check 'Ubuntu clang version 18.1.3 (1ubuntu1)' 'Package: libclang-rt-18-dev' libclang-rt-18-dev
check 'Debian clang version 13.0.1-6' '' libclang-common-13-dev
