#!/bin/sh
# odr_link.sh <C++ compiler> <binary> <link inputs...>: the one-definition-rule check of one
# binary (VANTREL_ODR_CHECK). After the binary's normal link, its objects and static
# libraries are linked once more by GCC's link-time optimiser as a relocatable link (-r,
# -flinker-output=rel): nothing is compiled again, but the optimiser reads the intermediate
# code that the fat objects carry beside their machine code and compares the definitions of
# every type across the binary's translation units. A type with two different definitions
# (a class defined twice with different members) fails the check with -Werror=odr, naming
# both places. Shared libraries and linker options are not part of a relocatable link and
# are left out; the merged code is thrown away.
set -eu
compiler=$1
binary=$2
shift 2
for input in "$@"; do
  shift
  case "$input" in
    *.o | *.a) set -- "$@" "$input" ;;
  esac
done
status=0
"$compiler" -flto=auto -r -flinker-output=rel -Wodr -Werror=odr -o "$binary.odr.o" "$@" || status=$?
rm -f "$binary.odr.o"
if [ "$status" -ne 0 ]; then
  echo "odr_link.sh: the one-definition-rule check of $binary failed" >&2
fi
exit "$status"
