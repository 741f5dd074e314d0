#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from there: the host
# prints the example job's report to a PDF with pages, Gridwell answers a status question.
set -euo pipefail
source_dir=$1 build_dir=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for f in lib/libpranzel.so lib/libpranzel.so.version lib/libcorlith.so include/pranzel.h bin/pranzel-host bin/gridwell \
         bin/velmora.ini bin/Lingue/Italiano.ini bin/Lingue/English.ini bin/Lang.ini bin/lang/gridwell_en.lng; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

# From a folder of its own, so nothing of the build tree is found by accident.
cd "$prefix"
QT_QPA_PLATFORM=offscreen "$prefix/bin/pranzel-host" --job "$source_dir/examples/jobs/realistic.json" \
  --sections all --pdf "$prefix/report.pdf"
pages=$(pdfinfo "$prefix/report.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -gt 0 ] || { echo "report.pdf has no pages"; exit 1; }
# The job's own text, and a caption that only the installed language file gives.
text=$(pdftotext "$prefix/report.pdf" -)
for want in "Report Ottimizzazione" "realistic.json" "Materiale"; do
  grep -qF "$want" <<<"$text" || { echo "report.pdf lacks \"$want\""; exit 1; }
done

# Answer files are named relative to the program folder.
"$prefix/bin/gridwell" "/EXCELSTATUS=[status.bin]"
[ -f "$prefix/bin/status.bin" ] && [ "$(stat -c %s "$prefix/bin/status.bin")" -eq 4 ] \
  || { echo "gridwell wrote no status answer"; exit 1; }
echo "installed and printed $pages pages"
