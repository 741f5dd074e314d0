#!/usr/bin/env bash
# On a set-up machine, `make build` again calls no package tool: apt-get, apt-cache and
# sudo are replaced by programs that fail and leave a mark.
set -euo pipefail
source_dir=$1 build_dir=$2
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
for tool in apt-get apt-cache apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit 1\n' "$tool" "$fake" > "$fake/$tool"
  chmod +x "$fake/$tool"
done

run() { PATH="$fake:$PATH" make -C "$source_dir" --no-print-directory build BUILD="$build_dir" JOBS=2; }
run > "$fake/first.log" 2>&1 || { cat "$fake/first.log"; exit 1; }
run > "$fake/second.log" 2>&1 || { cat "$fake/second.log"; exit 1; }
if [ -e "$fake/called" ]; then
  echo "package tools were called:"; cat "$fake/called"; exit 1
fi
if grep -q 'scripts/setup\|Configuring' "$fake/second.log"; then
  echo "the second build set up or configured again:"; cat "$fake/second.log"; exit 1
fi
