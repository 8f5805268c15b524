#!/usr/bin/env bash
# Installs what is missing, builds Veldantis in build/, then either starts the
# program ("run"), runs every test without a display ("test") or builds the
# .deb package ("package"). "test" runs the tests twice: in build/, then in
# build-asan/ under the address, undefined-behaviour and leak sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
case "$mode" in run|test|package) ;; *) echo "usage: $0 run|test|package" >&2; exit 2 ;; esac

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

mapfile -t packages < <(grep -v -E '^\s*(#|$)' tools/debian-packages.txt)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2

if [ "$mode" = run ]; then
  exec ./build/veldantis
elif [ "$mode" = package ]; then
  (cd build && cpack -G DEB)
  deb=$(ls -t build/veldantis_*.deb | head -n 1)
  echo "Package: $(realpath "$deb")"
else
  # A throwaway PostgreSQL server for the database tests, with PgBouncer in
  # transaction mode in front of it, both stopped whatever the outcome.
  # Without them the PostgreSQL (or the pooled) cases skip and say so, except
  # under CI, where a server or pooler that cannot start fails the run.
  pgdir=$(mktemp -d /tmp/veldantis-pg.XXXXXX)
  trap 'bash tools/pg-test-server.sh stop "$pgdir"' EXIT
  if pgenv=$(bash tools/pg-test-server.sh start "$pgdir"); then
    while IFS= read -r line; do export "${line?}"; done <<<"$pgenv"
  elif [ "${CI:-}" = true ]; then
    echo "The PostgreSQL test server did not start." >&2
    exit 1
  else
    echo "No PostgreSQL test server: the PostgreSQL cases are skipped." >&2
  fi
  if [ -n "${VELDANTIS_TEST_PGHOST:-}" ] && [ -z "${VELDANTIS_TEST_PGBOUNCER_HOST:-}" ] && [ "${CI:-}" = true ]; then
    echo "PgBouncer did not start (package pgbouncer)." >&2
    exit 1
  fi
  (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1)

  # Every suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
  # and leak detection on: a memory error, undefined behaviour or a leak fails
  # the run. build-asan keeps its objects, so a rerun rebuilds only what changed.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDANTIS_BUILD_BENCHMARKS=OFF \
    "-DCMAKE_CXX_FLAGS=-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
  cmake --build build-asan -j2
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j1)
fi
