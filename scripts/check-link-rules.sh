#!/usr/bin/env bash
# check-link-rules.sh LAYERS: the layers' archives may use only symbols of
# their own layer, of the layers they link (and those below them) and of
# system libraries. LAYERS has one "name|archive|dep,dep" line a layer (the
# build writes link-layers.txt). Prints each symbol a layer takes from a layer
# it does not link, and exits 1 when there is one.
set -euo pipefail
layers_file=${1:?usage: check-link-rules.sh LAYERS}
NM=${NM:-nm}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A archive deps
names=()
while IFS='|' read -r name file list; do
  [[ -z $name || $name == \#* ]] && continue
  [[ -f $file ]] || { echo "check-link-rules: $name: no archive $file (build first)" >&2; exit 2; }
  names+=("$name") archive[$name]=$file deps[$name]=${list//,/ }
done <"$layers_file"
((${#names[@]})) || { echo "check-link-rules: no layers in $layers_file" >&2; exit 2; }
for n in "${names[@]}"; do
  for d in ${deps[$n]}; do
    [[ -n ${archive[$d]:-} ]] || { echo "check-link-rules: $n links an unknown layer '$d'" >&2; exit 2; }
  done
done

# Strong definitions (a weak one is an inline or template copy any layer may hold).
for n in "${names[@]}"; do
  "$NM" -P -g --defined-only "${archive[$n]}" 2>/dev/null |
    awk 'NF >= 2 && $2 ~ /^[TDBRGSC]$/ { print $1 }' | sort -u >"$work/$n.def"
  "$NM" -P -g --defined-only "${archive[$n]}" 2>/dev/null |
    awk 'NF >= 2 && $2 ~ /^[A-Za-z]$/ && $2 != "U" { print $1 }' | sort -u >"$work/$n.any"
  "$NM" -P -g -u "${archive[$n]}" 2>/dev/null | awk 'NF >= 2 { print $1 }' | sort -u >"$work/$n.undef"
done

closure() { # a layer and everything it links, once each
  local -A seen=()
  local stack=("$1") n d
  while ((${#stack[@]})); do
    n=${stack[-1]}
    unset 'stack[-1]'
    [[ -n ${seen[$n]:-} ]] && continue
    seen[$n]=1
    for d in ${deps[$n]}; do stack+=("$d"); done
  done
  printf '%s\n' "${!seen[@]}"
}

status=0
for n in "${names[@]}"; do
  mapfile -t reach < <(closure "$n")
  for r in "${reach[@]}"; do cat "$work/$r.any"; done | sort -u >"$work/allowed"
  comm -23 "$work/$n.undef" "$work/allowed" >"$work/missing"
  for m in "${names[@]}"; do
    printf '%s\n' "${reach[@]}" | grep -qx "$m" && continue
    comm -12 "$work/missing" "$work/$m.def" >"$work/taken"
    [[ -s $work/taken ]] || continue
    status=1
    echo "layer $n uses $(wc -l <"$work/taken") symbol(s) of layer $m, which it does not link:"
    head -n 5 "$work/taken" | c++filt | sed 's/^/  /'
  done
done
((status == 0)) && echo "link rules hold for ${#names[@]} layers"
exit $status
