#!/usr/bin/env bash
# The link-rules check over two small layers: a lower layer that calls into
# the layer above it must fail it (naming the function); the same layers
# calling only downwards pass.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-link-rules.sh"
cxx=${CXX:-c++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

layer() { # name source: compiles one unit into lib<name>.a
  printf '%s\n' "$2" >"$work/$1.cpp"
  "$cxx" -c "$work/$1.cpp" -o "$work/$1.o" && ar rcs "$work/lib$1.a" "$work/$1.o"
}
expect() { # case expected-status text-the-output-must-hold
  out=$(bash "$check" "$work/layers.txt" 2>&1)
  status=$?
  if [[ $status != "$2" || $out != *"$3"* ]]; then
    echo "FAIL $1: status $status (expected $2), output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}
printf 'low|%s|\nhigh|%s|low\n' "$work/liblow.a" "$work/libhigh.a" >"$work/layers.txt"

layer low 'int Ground() { return 1; }'
layer high 'int Ground(); int Scene() { return Ground() + 1; }'
expect downwards 0 "link rules hold for 2 layers"

layer low 'int Scene(); int Ground() { return Scene() - 1; }'
expect upwards 1 "layer low uses 1 symbol(s) of layer high"
expect names-the-function 1 "Scene()"

printf 'low|%s|\nhigh|%s|nowhere\n' "$work/liblow.a" "$work/libhigh.a" >"$work/layers.txt"
expect unknown-layer 2 "links an unknown layer 'nowhere'"
exit $((failures > 0))
