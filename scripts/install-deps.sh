#!/usr/bin/env bash
# Installs the Debian 12 packages Vantrel builds and tests with, skipping those already
# present. Safe to run before every build; needs root only when something is missing.
set -euo pipefail

packages=(
  # toolchain and test tools
  cmake ninja-build ccache g++ pkg-config binutils clang-format clang-tidy
  # the linker the builds use where present (VANTREL_LLD); GNU ld otherwise
  lld
  # the fuzzers: clang and its runtimes, libFuzzer among them (only recommended by clang)
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the Debian package (cpack -G DEB finds its dependencies with dpkg-shlibdeps)
  dpkg-dev
  # fixture writer and oracle of the workbook tests
  python3-openpyxl
  # libraries the engine and the application link
  zlib1g-dev libminizip-dev libxgboost-dev xgboost
  # the OpenMP runtime the booster runs on (cmake/VantrelDependencies.cmake)
  libomp5-14
  # the programs' memory allocator (cmake/VantrelDependencies.cmake)
  libmimalloc2.0
  libpugixml-dev nlohmann-json3-dev
  unixodbc-dev libsqliteodbc odbc-postgresql sqlite3
  # a private PostgreSQL server for the database tests (started by the tests themselves)
  postgresql
  libssl-dev libcurl4-openssl-dev libgsf-1-dev
  # pictures drawn without a display (the report workbooks' graph pictures in a batch run)
  libcairo2-dev libpango1.0-dev
  # profiling the engine on one core (perf)
  linux-perf
  # desktop program and its tests under a virtual display: the display, xwininfo and
  # friends for checks from outside, and the fonts the screenshots are drawn with; X11 with
  # its composite extension, which screenshots read the windows' own pixels through
  libwxgtk3.2-dev xvfb x11-utils fonts-dejavu-core fonts-liberation2 libx11-dev libxcomposite-dev
  # the toolkit's own texts (stock buttons, standard dialogs) in the user-interface language
  wx3.2-i18n
  # the ribbon's pictures (public-domain icon theme; the program depends on it)
  tango-icon-theme
  # the symbols the windows show that the text fonts lack (the override form's lock and open
  # lock); the program depends on it
  fonts-symbola
  # the Chinese module's characters (a CJK font; the program's package recommends it)
  fonts-wqy-microhei
  # independent .xls reader that the workbook writer's tests check their output with
  python3-xlrd
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all packages present"
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages (run as root to install): ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
