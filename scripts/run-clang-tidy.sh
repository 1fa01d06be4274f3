#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy, where every finding is an error, on C++
# sources of ours, side by side, and fails when it finds anything; prints each failing
# source's findings.
#   scripts/run-clang-tidy.sh              the files changed since the commit before the
#                                          last one (git diff HEAD~1: the last commit and
#                                          what is not committed yet); in a repository of
#                                          one commit, every file
#   scripts/run-clang-tidy.sh --base REV   the files changed since REV
#   scripts/run-clang-tidy.sh --all        every source of the tree
#   scripts/run-clang-tidy.sh ... PATH...  only the files below the folders or files named
# A changed header is checked through one source that includes it (the source of the same
# name when there is one); only the findings in the changed files count. With --all, the
# findings in every source and header selected.
#
# The compile database is that of build/tidy, a configure without a build: without the unity
# build, whose database names its batch files instead of the sources, and without
# precompiled headers, which GCC makes and clang cannot read. clang-tidy 14 gives a source
# the database does not list the flags of a neighbour and puts the extra arguments of
# .clang-tidy after the file name, where they fail as missing files: such sources (the
# fuzzers, which only the clang build in build/fuzz compiles) are named and left out. The
# configure is without -Werror, so that only the checks .clang-tidy chooses decide, not every
# warning clang has beyond GCC.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VANTREL_JOBS:-$(nproc)}
tidy=${CLANG_TIDY:-clang-tidy}
build=${VANTREL_TIDY_BUILD:-$root/build/tidy}

usage() {
  sed -n '5,11s/^# \{0,1\}//p' "$0" >&2
  exit 2
}

mode=last
base=""
paths=()
while (($# > 0)); do
  case $1 in
    --base)
      (($# >= 2)) || usage
      mode=base
      base=$2
      shift 2
      ;;
    --all)
      mode=all
      shift
      ;;
    -*) usage ;;
    *)
      paths+=("$1")
      shift
      ;;
  esac
done

in_git=false
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true

# The candidate files, one a line, relative to the root.
list_files() {
  if [[ $mode == all ]]; then
    if $in_git; then
      git ls-files --cached --others --exclude-standard -- "${paths[@]}"
    else
      find "${paths[@]:-.}" -path ./build -prune -o -type f -print | sed 's|^\./||'
    fi
    return
  fi
  if [[ $mode == last ]]; then
    # Against the empty tree when the last commit has no parent: all of its files. A
    # shallow clone may lack the parent the commit names; then the changes are unknown.
    if git rev-parse --verify --quiet HEAD~1 >/dev/null; then
      base=HEAD~1
    elif git cat-file -p HEAD 2>/dev/null | grep -q '^parent '; then
      echo "run-clang-tidy: the commit before the last is not in this clone (a shallow one?)," \
        "so the changes are unknown and nothing is checked; --base REV or --all chooses" >&2
      return
    else
      base=$(git hash-object -t tree /dev/null)
    fi
  fi
  git diff --name-only --diff-filter=d "$base" -- "${paths[@]}"
  git ls-files --others --exclude-standard -- "${paths[@]}"
}

if [[ $mode != all ]] && ! $in_git; then
  echo "run-clang-tidy: not a git work tree, so no changed files; --all checks every source" >&2
  exit 0
fi
sources=()
headers=()
while read -r file; do
  [[ -f "$file" && "$file" != build/* ]] || continue
  case $file in
    *.cpp | *.cc) sources+=("$file") ;;
    *.h | *.hpp) headers+=("$file") ;;
  esac
done < <(list_files | sort -u)
if ((${#sources[@]} + ${#headers[@]} == 0)); then
  echo "run-clang-tidy: no changed C++ sources"
  exit 0
fi

configure_log="$build/configure.log"
mkdir -p "$build"
if ! cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DVANTREL_UNITY_BUILD=OFF -DVANTREL_PRECOMPILED_HEADERS=OFF -DVANTREL_WERROR=OFF \
  -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=ON >"$configure_log" 2>&1; then
  cat "$configure_log" >&2
  echo "run-clang-tidy: the configure of $build failed" >&2
  exit 1
fi

# The sources the database lists, relative to the root.
declare -A listed=()
while read -r file; do
  listed["$file"]=1
done < <(python3 -c '
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"]), sys.argv[2]))
' "$build/compile_commands.json" "$root")

declare -A chosen=()
skipped=()
for file in "${sources[@]}"; do
  if [[ -n "${listed[$file]:-}" ]]; then
    chosen["$file"]=1
  else
    skipped+=("$file (not in the compile database)")
  fi
done

# A source that includes the header: the one of the same name, else the first that names
# it in an include by its path from the root or from the engine's include folder, else one
# in its folder that names it by its bare name.
mapfile -t our_sources < <(printf '%s\n' "${!listed[@]}" | grep -v '^build/' | sort)
first_naming() {
  local matches
  matches=$(grep -lF -- "\"$1\"" "${@:2}" 2>/dev/null || true)
  echo "${matches%%$'\n'*}"
}
includer_of() {
  local header=$1 stem=${1%.*} extension found
  for extension in cpp cc; do
    if [[ -n "${listed[$stem.$extension]:-}" ]]; then
      echo "$stem.$extension"
      return
    fi
  done
  found=$(first_naming "$header" "${our_sources[@]}")
  if [[ -z $found && $header == engine/include/* ]]; then
    found=$(first_naming "${header#engine/include/}" "${our_sources[@]}")
  fi
  if [[ -z $found ]]; then
    local -a neighbours=()
    for file in "${our_sources[@]}"; do
      [[ $(dirname "$file") == "$(dirname "$header")" ]] && neighbours+=("$file")
    done
    ((${#neighbours[@]} == 0)) || found=$(first_naming "$(basename "$header")" "${neighbours[@]}")
  fi
  echo "$found"
}

# The findings shown in headers: those in the selected headers, named by their full path.
escape() { sed 's/[]\\.*^$()+?{}|[]/\\&/g' <<<"$1"; }
header_filter=""
if ((${#headers[@]} > 0)); then
  alternatives=()
  for header in "${headers[@]}"; do
    alternatives+=("$(escape "$header")")
    if [[ $mode != all ]]; then
      includer=$(includer_of "$header")
      if [[ -n $includer ]]; then
        chosen["$includer"]=1
      else
        skipped+=("$header (no source in the compile database includes it)")
      fi
    fi
  done
  header_filter="^$(escape "$root")/($(IFS='|'; echo "${alternatives[*]}"))\$"
fi

# Outside --all, only findings in the selected files count: a source checked for a header it
# includes may have findings of its own, which are not this change's.
line_filter=""
if [[ $mode != all ]]; then
  line_filter=$(python3 -c '
import json, os, sys
print(json.dumps([{"name": os.path.join(sys.argv[1], name)} for name in sys.argv[2:]]))
' "$root" "${sources[@]}" "${headers[@]}")
fi

for entry in "${skipped[@]}"; do
  echo "run-clang-tidy: not checked: $entry"
done
if ((${#chosen[@]} == 0)); then
  echo "run-clang-tidy: nothing to check"
  exit 0
fi

# One clang-tidy per source, its output in a log of its own; the logs of the sources with
# findings are printed when all are done, so that findings of two sources do not interleave.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export tidy build header_filter line_filter logs
status=0
printf '%s\0' "${!chosen[@]}" | sort -z | xargs -0 -n 1 -P "$jobs" bash -c '
  log="$logs/$(tr / _ <<<"$1").log"
  "$tidy" -p "$build" --quiet ${header_filter:+"--header-filter=$header_filter"} \
    ${line_filter:+"--line-filter=$line_filter"} "$1" >"$log" 2>&1 ||
    mv "$log" "$log.failed"
' run-clang-tidy || status=$?
failed=("$logs"/*.failed)
if [[ -e "${failed[0]}" ]]; then
  # Less clang's counts of the warnings it generated, nearly all in library headers.
  grep -hvE '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$' "${failed[@]}" >&2 || true
  echo "run-clang-tidy: findings in ${#failed[@]} of ${#chosen[@]} sources checked" >&2
  exit 1
fi
if ((status != 0)); then
  echo "run-clang-tidy: clang-tidy could not run (status $status)" >&2
  exit 1
fi
echo "run-clang-tidy: ${#chosen[@]} sources checked, no findings"
