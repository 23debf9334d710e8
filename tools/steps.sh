# Sourced by the scripts behind `make play` and `make test`: one line on the terminal per step,
# the step's own output in a log under build/logs/, and on failure the log's tail and which step
# failed.
logs_dir="${logs_dir:-build/logs}"
mkdir -p "$logs_dir"

# step "what it does" LOGNAME command [args...]
step() {
  local what=$1 log="$logs_dir/$2.log"
  shift 2
  echo "==> $what (log: $log)"
  if ! "$@" >"$log" 2>&1; then
    tail -n 25 "$log" >&2
    echo "FAILED: $what; the whole log is $log" >&2
    exit 1
  fi
}
