#!/usr/bin/env bash
# Checks that the compiler cache, shared between clones as the builds share it
# (CCACHE_BASEDIR and CCACHE_NOHASHDIR) and run through cmake/compiler_cache.sh as the
# build runs it, never serves a precompiled header made from other headers, and still
# serves one made from the same headers.
#
# Two small projects, each a precompiled header of a fixture header and two sources that
# read it, are built from one cache of their own (in a temporary folder): the second takes
# the first's objects. Then each changes the class that its fixture includes its own way
# and builds again, the first and then the second; the second must compile its precompiled
# header from its own headers (a source of its own changed then compiles against it: a
# header of the first's there ends in "redefinition of class"). Last, a header whose time
# alone changes is built again from the cache. Exits non-zero, saying what failed, when
# any of that does not hold.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ccache=$(command -v ccache) || {
  echo "check-precompiled-cache: ccache is not installed"
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"
unset CCACHE_DISABLE CCACHE_RECACHE CCACHE_SLOPPINESS

make_tree() {
  local tree=$1
  mkdir -p "$tree/inc"
  cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(precompiled_cache CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_COMPILER_LAUNCHER "$root/cmake/compiler_cache.sh" "$ccache")
set(CMAKE_PCH_PROLOGUE "")
include_directories("\${PROJECT_SOURCE_DIR}")
add_executable(reader first.cpp second.cpp)
target_precompile_headers(reader PRIVATE <string> <vector> "\"inc/fixture.h\"")
EOF
  printf '#pragma once\n#include "inc/document.h"\nstruct Fixture {\n  Document document;\n};\n' >"$tree/inc/fixture.h"
  printf '#pragma once\nclass Document {\npublic:\n  int Value() const { return 1; }\n};\n' >"$tree/inc/document.h"
  printf '#include "inc/fixture.h"\nint First() { return Fixture{}.document.Value(); }\n' >"$tree/first.cpp"
  printf '#include "inc/document.h"\nint First();\nint main() { return First() - Document{}.Value(); }\n' >"$tree/second.cpp"
}

# Builds the tree; prints how many of its compiles the cache served.
build_tree() {
  local tree=$1 log="$work/stats.log"
  rm -f "$log"
  if [[ ! -d "$tree/build" ]]; then
    cmake -S "$tree" -B "$tree/build" -G Ninja >/dev/null
  fi
  CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1 CCACHE_STATSLOG="$log" ninja -C "$tree/build" >"$work/build.log" 2>&1 || {
    cat "$work/build.log"
    return 1
  }
  grep -cE '^(direct|preprocessed)_cache_hit$' "$log" || true
}

add_member() {
  sed -i "s/return 1; }/return 1; }\n  int $2() const { return 2; }/" "$1/inc/document.h"
}

failed=0
fail() {
  echo "check-precompiled-cache: $*"
  failed=1
}
first="$work/first" second="$work/second"
gch=build/CMakeFiles/reader.dir/cmake_pch.hxx.gch
make_tree "$first"
make_tree "$second"
build_tree "$first" >/dev/null
served=$(build_tree "$second")
((served == 3)) || fail "a clone of the same headers took $served of its 3 compiles from the cache"
# The cache refuses headers written in the second the compile starts.
sleep 1
add_member "$first" FromTheFirst
add_member "$second" FromTheSecond
sleep 1
build_tree "$first" >/dev/null
build_tree "$second" >/dev/null || fail "the second tree does not build after its change"
if cmp -s "$first/$gch" "$second/$gch"; then
  fail "the second tree was served the first's precompiled header"
fi
echo "// changed" >>"$second/second.cpp"
build_tree "$second" >/dev/null || fail "a changed source does not compile against the second's precompiled header"
sleep 1
touch "$second/inc/document.h"
sleep 1
served=$(build_tree "$second")
((served == 3)) || fail "a header whose time alone changed took $served of 3 compiles from the cache"
if ((failed == 0)); then
  echo "check-precompiled-cache: each clone compiles its precompiled header from its own headers, and unchanged ones from the cache"
fi
exit "$failed"
