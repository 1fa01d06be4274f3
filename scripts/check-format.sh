#!/usr/bin/env bash
# Fails when a C or C++ source of ours differs from what clang-format (.clang-format) makes
# of it; prints the differences. Checks the files git tracks, plus new ones not yet added.
#   scripts/check-format.sh            check
#   scripts/check-format.sh --fix      format the files in place instead
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Our sources: what git knows of (tracked or new), else every source outside build/.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.c' '*.h' '*.cpp' '*.hpp' '*.cc' |
      while read -r f; do [[ -f "$f" && "$f" != build/* ]] && echo "$f"; done
  else
    find . -path ./build -prune -o -type f \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) -print
  fi
}
mapfile -t files < <(list_sources)
if ((${#files[@]} == 0)); then
  echo "check-format: no sources found" >&2
  exit 1
fi

if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-format: the files above are not formatted; run scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
