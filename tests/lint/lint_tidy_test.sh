#!/usr/bin/env bash
# The lint's clang-tidy step over one small unit at a time: a finding, a unit
# that does not compile, a clang-tidy that crashes and a regex that matches
# nothing must each fail it; only a clean unit checked by a working
# clang-tidy passes.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
lint="$root/scripts/lint.sh"
fixtures="$root/tests/data/lint"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clang-tidy that answers the list of checks and dies on every unit.
cat >"$work/crashing-clang-tidy" <<'SH'
#!/usr/bin/env bash
case " $* " in *" -list-checks "*) exec clang-tidy "$@" ;; esac
kill -SEGV $$
SH
chmod +x "$work/crashing-clang-tidy"

failures=0
# case name | fixture | clang-tidy program | regex | expected status | text the output must hold
while IFS='|' read -r name fixture program regex expected text; do
  build="$work/$name"
  mkdir -p "$build"
  printf '[{"directory": "%s", "command": "clang++ -std=c++20 -c %s", "file": "%s"}]\n' \
    "$build" "$fixtures/$fixture" "$fixtures/$fixture" >"$build/compile_commands.json"
  [ "$program" = crashing ] && program="$work/crashing-clang-tidy"
  out=$(CLANG_TIDY="$program" LINT_JOBS=1 bash "$lint" --tidy "$build" "$regex" 2>&1)
  status=$?
  if { [ "$expected" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$expected" != 0 ] && [ "$status" -eq 0 ]; } ||
    ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: status $status (expected $expected), output lacks '$text':"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done <<'CASES'
finding|finding.cpp|clang-tidy|finding\.cpp$|1|bugprone-infinite-loop
does-not-compile|broken.cpp|clang-tidy|broken\.cpp$|1|use of undeclared identifier
crash|clean.cpp|crashing|clean\.cpp$|1|terminated by signal
no-unit-matches|clean.cpp|clang-tidy|nothing-by-this-name|1|no translation unit
clean|clean.cpp|clang-tidy|clean\.cpp$|0|lint: clean
CASES
exit "$failures"
