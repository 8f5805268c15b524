#!/usr/bin/env bash
# A throwaway PostgreSQL 15 server for the tests: its own cluster in a
# temporary folder, reachable only through a Unix socket in that folder (no
# TCP), trusted for local connections, owned by an unprivileged account
# (PostgreSQL refuses to run as root).
#
#   pg-test-server.sh start DIR   creates and starts the cluster in DIR and
#                                 prints the environment for the tests
#   pg-test-server.sh stop DIR    stops it and removes DIR
#
# The superuser is "veldantis_admin"; the tests create their own databases
# and roles on it.
set -euo pipefail

mode=${1:-}
dir=${2:-}
if [ -z "$mode" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

# Whichever server version Debian installed (15 on Debian 12, 17 on 13): the newest.
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] && command -v pg_config >/dev/null 2>&1; then
  bindir=$(pg_config --bindir)
fi
superuser=veldantis_admin

# Runs a PostgreSQL program as the account that owns the cluster.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

case "$mode" in
start)
  if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "PostgreSQL 15 server programs not found (package postgresql-15)" >&2
    exit 1
  fi
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$dir"
  fi
  chmod 700 "$dir"
  as_owner "$bindir/initdb" --pgdata="$dir/data" --username="$superuser" \
    --auth=trust --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  as_owner "$bindir/pg_ctl" --pgdata="$dir/data" --log="$dir/server.log" --wait --timeout=30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=100" \
    start >/dev/null || {
    cat "$dir/server.log" >&2
    exit 1
  }
  echo "VELDANTIS_TEST_PGHOST=$dir"
  echo "VELDANTIS_TEST_PGUSER=$superuser"
  ;;
stop)
  if [ -d "$dir/data" ] && [ -n "$bindir" ]; then
    as_owner "$bindir/pg_ctl" --pgdata="$dir/data" --mode=immediate --wait stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
