# Sourced by .ci/run: jobs that run beside its steps. Each job started with
# `cmd &` then `started $!` runs in a process group of its own (job
# control), and the script's exit, a failed step's included, stops every
# group not yet shown, so that nothing goes on writing into the clone.
set -m
background=()

# started PID: the job PID is one to stop at exit.
started() {
  background+=("$1")
}

stop_background() {
  local job
  for job in "${background[@]}"; do
    kill -TERM -- "-$job" 2>/dev/null || true
  done
}
trap stop_background EXIT

# show_background PID LOG: waits for the job, shows its output, fails with it.
show_background() {
  local code=0 job kept=()
  wait "$1" || code=$?
  for job in "${background[@]}"; do
    [ "$job" = "$1" ] || kept+=("$job")
  done
  background=("${kept[@]}")
  cat "$2"
  return "$code"
}
