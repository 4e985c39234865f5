#!/usr/bin/env bash
# Format and lint check of the sources: clang-format (.clang-format) on every
# C++ file we own, clang-tidy (.clang-tidy) on every translation unit of the
# release build. Exits non-zero on the first kind of finding; `--fix-format`
# rewrites the files instead of checking them.
#
#   scripts/lint.sh                       both checks (needs `make build` first)
#   scripts/lint.sh --fix-format          format the tree in place
#   scripts/lint.sh --tidy DIR REGEX      only clang-tidy, over the units of
#                                         DIR/compile_commands.json whose path matches REGEX
#
# LINT_JOBS sets clang-tidy's parallelism (default: every core); CLANG_TIDY
# names the clang-tidy program.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang-tidy over the units of a compile database whose path matches a regex.
# Passes only when at least one unit was checked, every run of clang-tidy
# ended with status 0 and none printed a finding: a crash, a unit that does
# not compile or a regex that matches nothing fails as a finding does.
tidy() {
  local build=$1 regex=$2
  local db="$build/compile_commands.json" log="$build/clang-tidy.log"
  [ -f "$db" ] || { echo "lint: no compile database $db (run 'make build' first)" >&2; return 1; }
  local units
  units=$(python3 -c '
import json, re, sys
pattern = re.compile(sys.argv[2])
print(len({e["file"] for e in json.load(open(sys.argv[1])) if pattern.search(e["file"])}))' "$db" "$regex")
  if [ "$units" -eq 0 ]; then
    echo "lint: clang-tidy: no translation unit of $db matches '$regex'" >&2
    return 1
  fi
  echo "lint: clang-tidy on $units translation units"
  local status=0
  run-clang-tidy -clang-tidy-binary "${CLANG_TIDY:-clang-tidy}" -p "$build" -j "${LINT_JOBS:-$(nproc)}" \
    -quiet "$regex" >"$log" 2>&1 || status=$?
  local findings
  findings=$(grep -E '(warning|error): ' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u || true)
  if [ -n "$findings" ]; then
    echo "$findings" >&2
    echo "lint: clang-tidy found the above" >&2
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    # No finding printed, yet a run failed: a crash or a broken command line.
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|Running|[0-9]+ warnings? generated|Suppressed)' | tail -n 40 >&2
    echo "lint: clang-tidy failed (status $status) without a finding; see $log" >&2
    return 1
  fi
}

case "${1:-}" in
--fix-format)
  mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/data/')
  clang-format -i "${files[@]}"
  exit 0
  ;;
--tidy)
  [ $# -eq 3 ] || { echo "usage: $0 --tidy BUILD_DIR REGEX" >&2; exit 2; }
  tidy "$2" "$3"
  echo "lint: clean"
  exit 0
  ;;
"") ;;
*)
  echo "usage: $0 [--fix-format | --tidy BUILD_DIR REGEX]" >&2
  exit 2
  ;;
esac

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/data/')
echo "lint: clang-format on ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}"

tidy build/release "$PWD/(src|apps|tools)/"
echo "lint: clean"
