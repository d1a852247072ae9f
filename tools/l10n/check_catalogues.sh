#!/usr/bin/env bash
# Checks every catalogue the way translators' tools do: msgfmt --check on each PO file of DIR.
set -euo pipefail
dir="${1:?usage: check_catalogues.sh LOCALE_DIR}"
shopt -s nullglob
files=("$dir"/*.po)
[ ${#files[@]} -gt 0 ] || { echo "no PO files in $dir" >&2; exit 1; }
for po in "${files[@]}"; do
  msgfmt --check --check-format -o /dev/null "$po"
done
echo "${#files[@]} catalogues pass msgfmt --check"
