#!/usr/bin/env bash
# Applies scripts/folder-moves.txt to the working tree: moves files that still
# sit under an old folder (tracked or new) and rewrites old include paths and
# folder names in sources, tests, tools and docs. Safe to run more than once.
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
table=scripts/folder-moves.txt
mapfile -t moves < <(grep -v '^#' "$table" | awk 'NF == 2 { print $1 " " $2 }')

target_of() { # path relative to src/ -> new path, or empty
  local p=$1 old new
  for m in "${moves[@]}"; do
    old=${m% *} new=${m#* }
    if [[ $old == */ ]]; then
      [[ $p == "$old"* ]] && { echo "$new${p#"$old"}"; return; }
    else
      [[ $p == "$old" ]] && { echo "$new"; return; }
    fi
  done
  return 0
}

# 1. Files.
while IFS= read -r -d '' f; do
  rel=${f#src/}
  to=$(target_of "$rel")
  [[ -z $to ]] && continue
  mkdir -p "src/$(dirname "$to")"
  if git ls-files --error-unmatch "$f" >/dev/null 2>&1; then git mv -k "$f" "src/$to"; else mv "$f" "src/$to"; fi
done < <(find src -type f -print0)
find src -type d -empty -delete

# 2. Text: an old path where it starts a path (after a quote, "src/", a space, ...).
expr=""
for m in "${moves[@]}"; do
  old=${m% *} new=${m#* }
  expr+="s{(?<![A-Za-z0-9_./])(src/)?\\Q$old\\E}{\${1}$new}g; "
done
mapfile -d '' files < <( (git ls-files -z; git ls-files -z --others --exclude-standard) |
  grep -zv -e '^scripts/folder-moves.txt$' -e '^scripts/apply-folder-moves.sh$' -e '^build/' )
for f in "${files[@]}"; do
  [[ -f $f ]] || continue
  grep -Iq . "$f" 2>/dev/null || continue
  perl -0pi -e "$expr" "$f"
done
echo "folder moves applied; build again (cmake picks up the new folders)"
