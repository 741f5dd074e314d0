#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from there: the host
# prints the example job's report to a PDF with pages, Gridwell answers a status question.
set -euo pipefail
source_dir=$1 build_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for f in lib/libpranzel.so lib/libcorlith.so include/pranzel.h bin/pranzel-host bin/gridwell \
         bin/velmora.ini bin/Lingue/Italiano.ini bin/Lingue/English.ini bin/Lang.ini bin/lang/gridwell_en.lng; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

# From a folder of its own, so nothing of the build tree is found by accident.
cd "$prefix"
QT_QPA_PLATFORM=offscreen "$prefix/bin/pranzel-host" --job "$source_dir/examples/jobs/realistic.json" \
  --sections all --pdf "$prefix/report.pdf"
pages=$(pdfinfo "$prefix/report.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -gt 0 ] || { echo "report.pdf has no pages"; exit 1; }
# The report's texts come from the installed language file.
pdftotext "$prefix/report.pdf" - | grep -q . || { echo "report.pdf holds no text"; exit 1; }

"$prefix/bin/gridwell" "/EXCELSTATUS=[$prefix/status]"
[ "$(stat -c %s "$prefix/status")" -eq 4 ] || { echo "gridwell wrote no status answer"; exit 1; }
echo "installed and printed $pages pages"
