#!/usr/bin/env bash
# Starts the printer some tests print on: a CUPS scheduler of its own (no
# system service is touched), listening on a socket in the state folder,
# with one PDF-writing printer (cups-pdf) as its default that leaves what
# it prints in a folder of the state folder.
#
#   test-printer.sh start   start the scheduler and add the printer (idempotent)
#   test-printer.sh stop    stop the scheduler and remove its state
#
# The tests find the scheduler through $ZV_TEST_SERVICES_DIR/cups.server (the
# socket, for CUPS_SERVER) and the printed files through
# $ZV_TEST_SERVICES_DIR/cups.output. Everything lives under
# $ZV_TEST_SERVICES_DIR/cups, but for the printer driver's settings, which
# it reads from /etc/cups only (one file named after the state folder).
# cups-pdf runs only for root, so without root the printer tests skip.
set -uo pipefail

state_dir="${ZV_TEST_SERVICES_DIR:-/tmp/zentrova-test-services}"
cups="$state_dir/cups"
socket="$cups/cups.sock"
pid_file="$cups/run/cupsd.pid"
queue="zentrova-pdf"
# One driver instance per state folder, so two runs side by side do not meet.
instance="zentrova-$(printf '%s' "$state_dir" | cksum | cut -d' ' -f1)"
driver_conf="/etc/cups/cups-pdf-$instance.conf"

say() { echo "test-printer: $*"; }

answers() { [ -S "$socket" ] && lpstat -h "$socket" -r >/dev/null 2>&1; }

# The scheduler we started, when it still runs.
our_pid() {
  [ -f "$pid_file" ] || return 1
  local pid; pid="$(cat "$pid_file" 2>/dev/null)"
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$cups/cupsd.conf" &&
    echo "$pid"
}

stop() {
  local pid
  if pid="$(our_pid)"; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$driver_conf"
  rm -rf "$cups"
  rm -f "$state_dir/cups.server" "$state_dir/cups.output"
}

write_config() {
  mkdir -p "$cups"/{run,spool,cache,log,tmp,pdf,pdf-spool}
  chmod 755 "$state_dir" "$cups" "$cups/pdf"
  chmod 1777 "$cups/tmp"
  cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/tmp
StateDir $cups/run
CacheDir $cups/cache
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
SystemGroup root
FileDevice No
CONF
  cat >"$cups/cupsd.conf" <<CONF
Listen $socket
Browsing No
WebInterface No
LogLevel warn
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$driver_conf" <<CONF
Out $cups/pdf
AnonDirName $cups/pdf
Spool $cups/pdf-spool
Log $cups/log
Label 2
UserUMask 0022
AnonUMask 0022
Grp root
CONF
}

start() {
  if [ "$(id -u)" -ne 0 ]; then
    say "not root: cups-pdf prints only for root; printer tests will skip" >&2
    return 1
  fi
  if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ] || ! command -v lpadmin >/dev/null; then
    say "CUPS or cups-pdf is not installed (scripts/deps.sh installs them); printer tests will skip" >&2
    return 1
  fi
  if our_pid >/dev/null && answers && [ -f "$driver_conf" ] &&
     lpstat -h "$socket" -d 2>/dev/null | grep -q ": $queue\$"; then
    say "CUPS already up on $socket"
    return 0
  fi
  stop
  write_config
  # In the foreground of a session of its own, so its pid is ours to keep.
  setsid /usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" \
    >"$cups/log/cupsd.out" 2>&1 </dev/null &
  echo $! >"$pid_file"
  for _ in $(seq 100); do answers && break; sleep 0.1; done
  if ! answers; then
    say "cupsd does not answer on $socket:" >&2
    cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null
    return 1
  fi
  if ! lpadmin -h "$socket" -p "$queue" -E -v "cups-pdf:/$instance" \
         -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$cups/log/lpadmin.log" 2>&1 ||
     ! lpadmin -h "$socket" -d "$queue" >>"$cups/log/lpadmin.log" 2>&1; then
    say "the PDF printer could not be added:" >&2; cat "$cups/log/lpadmin.log" >&2
    return 1
  fi
  echo "$socket" >"$state_dir/cups.server"
  echo "$cups/pdf" >"$state_dir/cups.output"
  say "CUPS up on $socket, default printer $queue writing into $cups/pdf"
}

case "${1:-start}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
