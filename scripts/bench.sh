#!/usr/bin/env bash
# Installs what is missing, builds, writes a full-size synthetic data folder
# and runs the benchmarks; then the start-up load against a plain read of the
# same files, and `tormo-cli check` on the folder against `cat` of its files
# (time and peak memory).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
folder="$root/build/full-data"
rm -rf "$folder"
"$root/build/bench/tormo-make-full-data" "$folder"
results="$root/build/bench-results.csv"
"$root/build/bench/tormo_bench" --benchmark_out="$results" --benchmark_out_format=csv "$@"

# One keystroke of the recipient pick list that lists all 30000 recipients,
# drawn offscreen.
if [ -x "$root/build/bench/tormo_ui_bench" ]; then
  ui_results="$root/build/bench-ui-results.csv"
  QT_QPA_PLATFORM=offscreen "$root/build/bench/tormo_ui_bench" \
    --benchmark_out="$ui_results" --benchmark_out_format=csv >/dev/null
  awk -F, '$1 == "\"BM_PickListKeystrokeListsAllRecipients\"" {
    printf "recipient pick list, one keystroke listing 30000 recipients: %.1f ms (target: at most 50 ms)\n", $3 }' \
    "$ui_results"
fi

# Real times in milliseconds of the load and of its plain-read floor.
load_ms="$(awk -F, '$1 == "\"BM_StartupLoad\"" { print $3 }' "$results")"
read_ms="$(awk -F, '$1 == "\"BM_ReadDataFileBytes\"" { print $3 }' "$results")"
if [ -n "$load_ms" ] && [ -n "$read_ms" ]; then
  awk -v load="$load_ms" -v read="$read_ms" 'BEGIN {
    printf "start-up load %.1f ms, plain read of the same files %.1f ms: %.2fx (target: at most 2x)\n",
      load, read, load / read }'
fi

# The best of a few runs of a command, in milliseconds.
best_ms() {
  local best="" start end ms
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

cli="$root/build/app/tormo-cli"
data_files=("$folder"/Files/DBI/*)
cat "${data_files[@]}" >/dev/null  # both measured with the files in the page cache
cat_ms="$(best_ms cat "${data_files[@]}")"
check_ms="$(best_ms "$cli" --program-folder "$folder" check)"
awk -v check="$check_ms" -v cat="$cat_ms" 'BEGIN {
  ratio = cat > 0 ? sprintf("%.1fx", check / cat) : "n/a";
  printf "tormo-cli check on the full folder %d ms, cat of its files %d ms: %s (target: at most 3x)\n",
    check, cat, ratio }'
/usr/bin/time -f "tormo-cli check on the full folder: peak resident memory %M KB (limit 250 MB), %e s" \
  "$cli" --program-folder "$folder" check

# The archive of the full data folder against zip -6 -r of the same folder,
# and the backups of a close (daily copy, archive and its check, twin).
backup_results="$root/build/bench-backup-results.csv"
"$root/build/bench/tormo_backup_bench" --benchmark_out="$backup_results" --benchmark_out_format=csv
zip_ms="$(awk -F, '$1 == "\"BM_ZipDataFolder/iterations:3/real_time\"" { print $3 }' "$backup_results")"
infozip_ms="$(awk -F, '$1 == "\"BM_InfoZipDataFolder/iterations:3/real_time\"" { print $3 }' "$backup_results")"
close_ms="$(awk -F, '$1 == "\"BM_CloseBackups/iterations:3/real_time\"" { print $3 }' "$backup_results")"
if [ -n "$zip_ms" ] && [ -n "$infozip_ms" ]; then
  awk -v a="$zip_ms" -v z="$infozip_ms" -v c="$close_ms" 'BEGIN {
    printf "archive of the full data folder %.0f ms, zip -6 -r of it %.0f ms: %.2fx (target: at most 1.5x)\n",
      a, z, a / z
    printf "backups of a close on the full folder (daily copy, archive, check, twin): %.0f ms\n", c }'
fi

# Each report against the plain pass over every ticket line of the same run.
reports_results="$root/build/bench-reports-results.csv"
"$root/build/bench/tormo_reports_bench" --benchmark_out="$reports_results" --benchmark_out_format=csv
awk -F, '
  $1 ~ /^"BM_PlainTicketLinePass/ { plain = $3 }
  $1 ~ /^"BM_Report_/ { name[++n] = $1; ms[n] = $3 }
  END {
    for (i = 1; i <= n; i++) {
      label = name[i]; gsub(/"|BM_Report_/, "", label)
      printf "report %s %.1f ms, plain pass over the ticket lines %.1f ms: %.2fx (target: at most 3x)\n",
        label, ms[i], plain, ms[i] / plain
    }
  }' "$reports_results"
