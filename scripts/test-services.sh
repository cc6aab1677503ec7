#!/usr/bin/env bash
# Starts the services some tests talk to: a PostgreSQL server in a throw-away
# cluster on a loopback port, reached by the server tests through the
# server's own client library in place of the SQL Server and Oracle servers,
# a connection pooler (pgbouncer, in transaction mode) in front of it, a
# printer scheduler with a PDF-writing printer (scripts/test-printer.sh), and
# an X server with a window manager for the desktop tests
# (scripts/test-display.sh).
#
#   test-services.sh start   create the cluster, start it, fill it (idempotent)
#   test-services.sh stop    stop it and remove the cluster
#
# The tests find the server through the file $ZV_TEST_SERVICES_DIR/postgres.port
# (default /tmp/zentrova-test-services) and the pooler through pgbouncer.port
# beside it; they skip when one is missing or does not answer, and fail
# instead under CI (CI=true, as .ci/run sets it), where a server or pooler
# that does not start fails the start. Users, passwords and databases below
# are the ones tests/import/odbc/PostgresStandIn.h expects. The pooler
# serves every database of the server under its own name, and zvdb once more
# as zvdb_one, whose pool holds a single server connection: its clients take
# turns on one server process.
#
# The server logs every statement it runs to $ZV_TEST_SERVICES_DIR/postgres.log
# ("statement: ..." for a text run whole, "execute <name>: ..." for a
# prepared one; a text only prepared is not logged), so that a test can tell
# what reached it.
#
# A port that looked free can be taken before the server binds it (other
# clusters start beside this one): the start tries further ports.
set -uo pipefail

state_dir="${ZV_TEST_SERVICES_DIR:-/tmp/zentrova-test-services}"
port_file="$state_dir/postgres.port"
pooler_port_file="$state_dir/pgbouncer.port"
pooler_dir="$state_dir/pooler"
cluster="$state_dir/pg"
log="$state_dir/postgres.log"

pg_bin=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then pg_bin="$d"; break; fi
done

# The server refuses to run as root: as root, run it as the postgres user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$owner" -- "$@"
  else
    "$@"
  fi
}
owner="postgres"
if [ "$(id -u)" -eq 0 ] && ! id "$owner" >/dev/null 2>&1; then
  owner="nobody"
fi

running() {
  [ -f "$port_file" ] && [ -f "$pooler_port_file" ] && [ -n "$pg_bin" ] &&
    "$pg_bin/pg_isready" -q -h 127.0.0.1 -p "$(cat "$port_file")" -t 2 &&
    "$pg_bin/pg_isready" -q -h 127.0.0.1 -p "$(cat "$pooler_port_file")" -t 2
}

stop() {
  "$(dirname "$0")/test-printer.sh" stop
  "$(dirname "$0")/test-display.sh" stop
  if [ -f "$pooler_dir/pgbouncer.pid" ]; then
    kill "$(cat "$pooler_dir/pgbouncer.pid")" 2>/dev/null
    for _ in $(seq 50); do [ -f "$pooler_dir/pgbouncer.pid" ] || break; sleep 0.1; done
  fi
  if [ -n "$pg_bin" ] && [ -f "$cluster/postmaster.pid" ]; then
    as_owner "$pg_bin/pg_ctl" -D "$cluster" -m fast -w stop >/dev/null 2>&1
  fi
  rm -rf "$state_dir"
}

port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

sql() {  # sql <database> <statements>
  as_owner "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$cluster" -p "$port" -U postgres -d "$1" -c "$2" >/dev/null
}

start() {
  if running; then
    echo "test-services: PostgreSQL already up on 127.0.0.1:$(cat "$port_file")"
    return 0
  fi
  if [ -z "$pg_bin" ]; then
    echo "test-services: PostgreSQL is not installed (scripts/deps.sh installs it); ODBC tests will skip (fail under CI)" >&2
    return 1
  fi
  stop
  mkdir -p "$cluster"
  chmod 755 "$state_dir"
  [ "$(id -u)" -eq 0 ] && chown "$owner" "$cluster"
  chmod 700 "$cluster"

  if ! as_owner "$pg_bin/initdb" -D "$cluster" -U postgres --auth-local=trust \
       --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$state_dir/initdb.log" 2>&1; then
    echo "test-services: initdb failed:" >&2; cat "$state_dir/initdb.log" >&2
    return 1
  fi
  touch "$log"; [ "$(id -u)" -eq 0 ] && chown "$owner" "$log"

  # Free ports from a place of their own for each state folder, so that
  # clusters started at the same moment seldom reach for the same one.
  port=""
  local first=$(( 55432 + $(printf '%s' "$state_dir" | cksum | cut -d' ' -f1) % 900 ))
  local tries=0
  for p in $(seq "$first" 56431) $(seq 55432 "$first"); do
    port_free "$p" || continue
    tries=$((tries + 1))
    if as_owner "$pg_bin/pg_ctl" -D "$cluster" -l "$log" -w -t 60 \
         -o "-p $p -k $cluster -c listen_addresses=127.0.0.1 -c fsync=off -c log_statement=all" \
         start >/dev/null; then
      port="$p"
      break
    fi
    echo "test-services: PostgreSQL did not start on port $p; trying another" >&2
    [ "$tries" -ge 5 ] && break
  done
  if [ -z "$port" ]; then
    echo "test-services: PostgreSQL did not start:" >&2; cat "$log" >&2
    return 1
  fi

  # Logins: one ordinary, one whose password needs quoting in a connection
  # text, one that may hold a single connection at a time, and one that
  # watches what every session runs (pg_stat_activity in full).
  sql postgres "CREATE ROLE zvtest LOGIN PASSWORD 'zvtest-pw';
                CREATE ROLE zvquote LOGIN PASSWORD 'p;w={x}= ';
                CREATE ROLE zvone LOGIN PASSWORD 'zvone-pw' CONNECTION LIMIT 1;
                CREATE ROLE zvwatch LOGIN PASSWORD 'zvwatch-pw' IN ROLE pg_read_all_stats;" || return 1
  sql postgres "CREATE DATABASE zvdb OWNER zvtest" || return 1
  sql postgres "CREATE DATABASE zvempty OWNER zvtest" || return 1
  # The benchmarks' own tables (bench/server_query) go here.
  sql postgres "CREATE DATABASE zvbench OWNER zvtest" || return 1

  sql zvdb "SET ROLE zvtest;
    CREATE TABLE sales(region text, amount numeric(10,2), units integer);
    INSERT INTO sales VALUES ('North', 120.50, 3), ('  South  ', 80, NULL),
                             ('East', NULL, 7), (NULL, 15.25, 1);
    CREATE SEQUENCE tick;
    CREATE TABLE \"SysLog\"(entry text);
    INSERT INTO \"SysLog\" VALUES ('started');
    CREATE VIEW units_by_region AS
      SELECT region, sum(units) AS units FROM sales GROUP BY region;
    GRANT SELECT ON sales TO zvquote, zvone;" || return 1
  # A database whose catalogue the logins may not read: a login works there,
  # listing its tables does not.
  sql postgres "CREATE DATABASE zvnolist OWNER zvtest" || return 1
  sql zvnolist "REVOKE USAGE ON SCHEMA pg_catalog FROM PUBLIC" || return 1

  echo "$port" >"$port_file"
  echo "test-services: PostgreSQL up on 127.0.0.1:$port (cluster $cluster)"
  start_pooler
}

# pgbouncer in transaction mode in front of the server: a server process
# serves one client's transaction, then the next client's.
start_pooler() {
  local pooler
  pooler="$(command -v pgbouncer || echo /usr/sbin/pgbouncer)"
  if [ ! -x "$pooler" ]; then
    echo "test-services: pgbouncer is not installed (scripts/deps.sh installs it); the pooler's tests will skip (fail under CI)" >&2
    return 1
  fi
  # Its files in a folder of their own, which it writes as the server's owner.
  mkdir -p "$pooler_dir"
  [ "$(id -u)" -eq 0 ] && chown "$owner" "$pooler_dir"
  local users="$pooler_dir/pgbouncer.users" config="$pooler_dir/pgbouncer.ini"
  printf '"zvtest" "zvtest-pw"\n"zvquote" "p;w={x}= "\n"zvone" "zvone-pw"\n' >"$users"
  local first=$(( 56432 + $(printf '%s' "$state_dir" | cksum | cut -d' ' -f1) % 900 ))
  local tries=0 p
  for p in $(seq "$first" 57431) $(seq 56432 "$first"); do
    port_free "$p" || continue
    tries=$((tries + 1))
    cat >"$config" <<CONFIG
[databases]
zvdb_one = host=127.0.0.1 port=$port dbname=zvdb pool_size=1
* = host=127.0.0.1 port=$port

[pgbouncer]
listen_addr = 127.0.0.1
listen_port = $p
unix_socket_dir =
auth_type = scram-sha-256
auth_file = $users
pool_mode = transaction
default_pool_size = 10
max_client_conn = 500
server_reset_query =
logfile = $pooler_dir/pgbouncer.log
pidfile = $pooler_dir/pgbouncer.pid
CONFIG
    if [ "$(id -u)" -eq 0 ]; then chown "$owner" "$users" "$config"; fi
    chmod 600 "$users"
    if as_owner "$pooler" -d "$config" >>"$pooler_dir/start.log" 2>&1; then
      local up=""
      for _ in $(seq 50); do
        if "$pg_bin/pg_isready" -q -h 127.0.0.1 -p "$p" -t 1; then up=1; break; fi
        sleep 0.1
      done
      if [ -n "$up" ]; then
        echo "$p" >"$pooler_port_file"
        echo "test-services: pgbouncer up on 127.0.0.1:$p (transaction pooling)"
        return 0
      fi
      [ -f "$pooler_dir/pgbouncer.pid" ] && kill "$(cat "$pooler_dir/pgbouncer.pid")" 2>/dev/null
      sleep 0.5
    fi
    echo "test-services: pgbouncer did not start on port $p; trying another" >&2
    [ "$tries" -ge 5 ] && break
  done
  echo "test-services: pgbouncer did not start:" >&2
  cat "$pooler_dir/start.log" "$pooler_dir/pgbouncer.log" 2>/dev/null >&2
  return 1
}

case "${1:-start}" in
  start)
    start; started=$?
    "$(dirname "$0")/test-printer.sh" start || started=1
    "$(dirname "$0")/test-display.sh" start || started=1
    exit $started ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
