#!/usr/bin/env bash
# Renders contact sheets of every SVG under content/Graphic (one sheet per folder group) and
# the assembled characters from content/Graphic/Rigs, into OUT_DIR (default /tmp/art-preview).
# Usage: tools/art/preview.sh [OUT_DIR] [GROUP_FILTER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-/tmp/art-preview}"
filter="${2:-}"
command -v rsvg-convert >/dev/null || { echo "preview: rsvg-convert missing (scripts/setup installs librsvg2-bin)" >&2; exit 1; }
command -v montage >/dev/null || { echo "preview: montage missing (imagemagick)" >&2; exit 1; }
mkdir -p "$out"
cd "$root/content/Graphic"
# one sheet per folder that holds SVGs (e.g. UI/Buttons, Characters/Knight/Helmets)
groups=$(find . -name '*.svg' -printf '%h\n' | sed 's|^\./||' | sort -u)
bad=0
for grp in $groups; do
  [ -n "$filter" ] && [[ "$grp" != *"$filter"* ]] && continue
  tmp="$(mktemp -d)"
  while IFS= read -r f; do
    name="$(basename "$f" .svg)"
    # at most 240 px on the long side so that big backgrounds fit the sheet
    if ! rsvg-convert -a -w 240 -h 240 "$f" -o "$tmp/$name.png" 2>"$tmp/err"; then
      echo "preview: cannot render $f: $(cat "$tmp/err")" >&2; bad=1
    fi
  done < <(find "./$grp" -maxdepth 1 -name '*.svg' | sort)
  sheet="$out/sheet-$(echo "$grp" | tr / -).png"
  montage -background '#cfe3cf' -fill '#2b1d14' -pointsize 11 -label '%t' -geometry '+8+8>' -tile 8x \
    $(ls "$tmp"/*.png | sort) "$sheet"
  echo "$sheet"
  rm -rf "$tmp"
done
if command -v python3 >/dev/null && [ -z "$filter" -o "$filter" = rigs ]; then
  python3 "$here/rigpreview.py" "$out"
fi
exit $bad
