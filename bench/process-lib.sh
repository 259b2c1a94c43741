# Shared by the program-level benchmark scripts (sourced): the tools they need,
# a work folder and the background processes cleaned up on exit, and what a
# process has used so far.

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

tick=$(getconf CLK_TCK)
# User + system CPU of a process in seconds; the name in /proc/PID/stat may hold
# blanks, so the fields are counted from its closing parenthesis.
cpu_seconds() {
  local rest
  rest=$(sed 's/.*) //' "/proc/$1/stat")
  awk -v t="$tick" '{ printf "%.3f", ($12 + $13) / t }' <<<"$rest"
}
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
