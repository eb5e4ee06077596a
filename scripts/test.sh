#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
# The Debian package: built from the build above, and its files listed.
cmake --build "$root/build" --target package
for deb in "$root"/build/tormo_*.deb; do
  listing="$(dpkg-deb -c "$deb")"
  echo "$listing"
  dpkg-deb -f "$deb" Depends
  for f in usr/bin/tormo usr/bin/tormo-cli usr/bin/tormo-cli-print usr/bin/tormo-desktop \
           usr/share/applications/tormo.desktop usr/share/icons/hicolor/scalable/apps/tormo.svg; do
    grep -q " \./$f\$" <<<"$listing" || { echo "$deb: $f is missing" >&2; exit 1; }
  done
done
