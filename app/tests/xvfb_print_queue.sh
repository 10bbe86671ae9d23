# Sourced after xvfb_session.sh: a print system of the test's own, in the work folder,
# which the program and the print tools ask instead of the machine's. Each queue keeps
# the documents it is sent as files job-<number>.pdf in its own folder.

# The scheduler runs the backend as a user of its own, who must reach the folders.
start_print_system() {
  local root="$work/print" queue part
  mkdir -p "$root"/{conf,spool,cache,state,log,bin/backend}
  mkdir -m 1777 "$root/tmp" "$root/jobs"
  chmod 755 "$work" "$root"
  for part in filter daemon cgi-bin notifier monitor; do
    ln -s "/usr/lib/cups/$part" "$root/bin/$part"
  done
  cat >"$root/bin/backend/capture" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture"'; exit 0; fi
cat "${6:--}" > "${DEVICE_URI#capture:}/job-$1.pdf"
BACKEND
  chmod 755 "$root/bin/backend/capture"
  cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
ServerBin $root/bin
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
CONF
  export CUPS_SERVER="$root/cups.sock"
  /usr/sbin/cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" \
    >"$root/log/scheduler.out" 2>&1 &
  scheduler_pid=$!
  scheduler_runs() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
  wait_until 30 "the print system did not start" scheduler_runs
  for queue in "$@"; do
    mkdir -m 1777 "$root/jobs/$queue"
    lpadmin -p "$queue" -E -v "capture:$root/jobs/$queue" -m raw 2>/dev/null ||
      fail "the queue $queue could not be added"
  done
}

# Ends the scheduler before the session's own clean-up removes its folders.
stop_print_system() {
  # The scheduler writes into its spool folder until it has ended.
  [ -n "${scheduler_pid:-}" ] && { kill "$scheduler_pid"; wait "$scheduler_pid"; } 2>/dev/null || true
  cleanup
}
trap stop_print_system EXIT

# The number of documents the queue has received.
printed_count() { find "$work/print/jobs/$1" -name 'job-*.pdf' -size +0 | wc -l; }
