#!/usr/bin/env bash
# Format and lint check of the sources: clang-format (.clang-format) on every
# C++ file we own, clang-tidy (.clang-tidy) on every translation unit of the
# release build. Exits non-zero on the first kind of finding; `--fix-format`
# rewrites the files instead of checking them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/data/')
if [ "${1:-}" = "--fix-format" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

echo "lint: clang-format on ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}"

build=build/release
[ -f "$build/compile_commands.json" ] || { echo "lint: run 'make build' first ($build/compile_commands.json)" >&2; exit 1; }
echo "lint: clang-tidy"
run-clang-tidy -p "$build" -j "$(nproc)" -quiet 'src/|apps/|tools/' >"$build/clang-tidy.log" 2>&1 || true
if grep -qE '(warning|error): ' "$build/clang-tidy.log"; then
  grep -E '(warning|error): ' "$build/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "lint: clang-tidy found the above" >&2
  exit 1
fi
echo "lint: clean"
