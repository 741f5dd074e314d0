#!/usr/bin/env bash
# A target finds the headers of the modules it links and of no other module: the probe
# that links platform_system builds, the one that also includes report/base does not.
set -uo pipefail
build_dir=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --build "$build_dir" --target include_probe_linked > "$log" 2>&1; then
  echo "the probe of a linked module's header did not build:"; cat "$log"; exit 1
fi
if cmake --build "$build_dir" --target include_probe_unlinked > "$log" 2>&1; then
  echo "a header of a module the probe does not link was found"; exit 1
fi
if ! grep -Eq "report/base/language\.h.*(No such file|not found)|'report/base/language\.h' file not found" "$log"; then
  echo "the probe failed for another reason:"; cat "$log"; exit 1
fi
echo "include roots hold"
