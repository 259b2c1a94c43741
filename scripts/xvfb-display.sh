# Starting Xvfb on a display number that nothing holds. Source it (bash).
#
# Xvfb's own choice (-displayfd, like xvfb-run -a's) looks at the lock files in this
# file system's /tmp only; a chroot has a /tmp of its own but shares the host's
# abstract sockets (@/tmp/.X11-unix/XN, one network namespace), so it takes a number
# a host server holds. A number is taken here only when it has no lock file, no
# socket file and no abstract socket, and the next one is tried when Xvfb still
# finds it taken (another script got there first).
#
# PW_XVFB_FIRST is the first number tried (default 20).

# xvfb_display_held N: whether anything holds display :N.
xvfb_display_held() {
  [ -e "/tmp/.X$1-lock" ] || [ -e "/tmp/.X11-unix/X$1" ] && return 0
  [ -r /proc/net/unix ] || return 1
  awk -v name="@/tmp/.X11-unix/X$1" '$NF == name { found = 1; exit } END { exit !found }' /proc/net/unix
}

# xvfb_spawn DIR XVFB_ARGS...: starts Xvfb in the background on the first free number,
# listening on local sockets only, and waits until it listens. Sets xvfb_spawn_pid
# and xvfb_spawn_display (":N"); its stderr is DIR/xvfb.err. Returns 1 when no server
# came up (the reason in DIR/xvfb.err).
xvfb_spawn() {
  local dir=$1 n first=${PW_XVFB_FIRST:-20} pid _
  shift
  for ((n = first; n < first + 1000; n++)); do
    xvfb_display_held "$n" && continue
    : >"$dir/xvfb.display"
    Xvfb ":$n" -displayfd 3 -nolisten tcp "$@" 3>"$dir/xvfb.display" 2>"$dir/xvfb.err" &
    pid=$!
    for _ in $(seq 400); do
      [ -s "$dir/xvfb.display" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$dir/xvfb.display" ]; then
      xvfb_spawn_pid=$pid
      xvfb_spawn_display=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Taken after all (its lock or a socket): the next number. Anything else is an
    # error that another number would not mend.
    grep -qiE 'already active|server is already|Cannot establish any listening sockets|Address already in use' \
      "$dir/xvfb.err" || return 1
  done
  echo "no free X display from :$first to :$((first + 999))" >>"$dir/xvfb.err"
  return 1
}
