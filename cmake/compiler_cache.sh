#!/bin/sh
# Runs a compile through the compiler cache when the build has precompiled headers
# (cmake/VantrelBuild.cmake):  compiler_cache.sh <ccache> <compiler> <arguments>...
#
# The cache takes sources that read a precompiled header only when told that the header's
# definitions and time macros may be trusted (the header is rebuilt when they change).
#
# A precompiled header is compiled from the header that -include names, and its output is
# that name with ".gch" (".pch" for clang) added. The output of the last build found there
# would be taken by the cache for a precompiled header that this compile reads: its
# preprocessor would load that old output instead of reading the headers, so the compile
# would be looked up by the old output rather than by the headers as they are now, and a
# clone that last built the same old output with other headers would be served its
# precompiled header. The old output goes first: the lookup then hashes the headers
# themselves, and still hits wherever they are the same.
set -eu
cache=$1
shift
output=""
previous=""
for argument in "$@"; do
  if [ "$previous" = "-o" ]; then
    output=$argument
  fi
  previous=$argument
done
case "$output" in
  *.gch | *.pch) rm -f -- "$output" ;;
esac
CCACHE_SLOPPINESS=pch_defines,time_macros exec "$cache" "$@"
