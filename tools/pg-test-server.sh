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
#
# PgBouncer (when installed) runs beside it as the same unprivileged account,
# on its own Unix socket in DIR, in transaction mode with a pool of two server
# connections per database and user, handed out in turn: the pooled cases
# see what a district's seats see. Its address is printed too.
set -euo pipefail

mode=${1:-}
dir=${2:-}
if [ -z "$mode" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)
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

  pgbouncer=$(command -v pgbouncer || ls /usr/sbin/pgbouncer 2>/dev/null || true)
  if [ -n "$pgbouncer" ]; then
    mkdir -p "$dir/bouncer"
    # Any database name reaches the same-named database of the test server;
    # the roles the tests log in as are let in without a password (trust, as
    # on the server), each one listed in the users file.
    for role in "$superuser" veldantis_seat veldantis_counselor veldantis_test_counselor; do
      echo "\"$role\" \"\""
    done >"$dir/bouncer/users.txt"
    cat >"$dir/bouncer/pgbouncer.ini" <<INI
[databases]
* = host=$dir port=5432

[pgbouncer]
listen_addr =
listen_port = 6432
unix_socket_dir = $dir/bouncer
auth_type = trust
auth_file = $dir/bouncer/users.txt
pool_mode = transaction
default_pool_size = 2
max_client_conn = 200
server_round_robin = 1
ignore_startup_parameters = extra_float_digits
logfile = $dir/bouncer/pgbouncer.log
pidfile = $dir/bouncer/pgbouncer.pid
INI
    if [ "$(id -u)" -eq 0 ]; then
      chown -R nobody:nogroup "$dir/bouncer"
    fi
    if as_owner "$pgbouncer" -d "$dir/bouncer/pgbouncer.ini" >/dev/null 2>&1; then
      for _ in $(seq 50); do
        [ -S "$dir/bouncer/.s.PGSQL.6432" ] && break
        sleep 0.1
      done
    fi
    if [ -S "$dir/bouncer/.s.PGSQL.6432" ]; then
      echo "VELDANTIS_TEST_PGBOUNCER_HOST=$dir/bouncer"
      echo "VELDANTIS_TEST_PGBOUNCER_PORT=6432"
    else
      echo "PgBouncer did not start: the pooled cases are skipped" >&2
      cat "$dir/bouncer/pgbouncer.log" >&2 2>/dev/null || true
    fi
  fi
  ;;
stop)
  if [ -f "$dir/bouncer/pgbouncer.pid" ]; then
    kill "$(cat "$dir/bouncer/pgbouncer.pid")" 2>/dev/null || true
  fi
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
