#!/usr/bin/env bash
# Random clicks, drags, keys, typing and pastes on the real window under Xvfb for a
# bounded time. Fails on a crash, a sanitizer report, DemoWheel not repainting for
# more than 2 s (a screenshot of it every second must differ from the one before),
# or an exit code other than 0 at the polite close.
# Usage: monkey_test.sh PROGRAM [SECONDS [SEED]]
# The seed is printed first; giving it again replays the same actions.
set -euo pipefail
program=$(realpath "$1")
seconds=${2:-60}
seed=${3:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "monkey: seed $seed, $seconds s (replay: $0 PROGRAM $seconds $seed)"
RANDOM=$seed

# Sanitizer reports end the program and are looked for in its error output.
# Strict string checks stay off here: libxkbcommon, loaded by the X11 platform,
# strndup()s a length-bounded buffer that is not NUL-terminated, which is valid but
# is what the strict check reports (the unit tests keep it on).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:strict_string_checks=0
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp}

source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/install-deps.sh)"
xvfb_start
app_start "$program"

sanitizer_report() {
  grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$xvfb_work/app.err"
}
alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the session (seed $seed)"
  sanitizer_report && fail "sanitizer report (seed $seed)"
  return 0
}

# DemoWheel: 115 x 115 at client (455, 40).
wheel_sum() {
  import -window root -crop "115x115+$((win_x + 455))+$((win_y + 40))" +repage rgb:- 2>/dev/null | md5sum
}
last_sum=$(wheel_sum)
last_change=$SECONDS
last_shot=$SECONDS
check_repaint() {
  [ $((SECONDS - last_shot)) -ge 1 ] || return 0
  last_shot=$SECONDS
  local sum
  sum=$(wheel_sum)
  if [ "$sum" != "$last_sum" ]; then
    last_sum=$sum
    last_change=$SECONDS
  elif [ $((SECONDS - last_change)) -gt 2 ]; then
    shot "$xvfb_work/stale.png"
    fail "DemoWheel has not repainted for more than 2 s (seed $seed)"
  fi
}

pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }
keys_pool=(Tab shift+Tab Return KP_Enter Up Down Left Right Prior Next Home End BackSpace Delete
  space minus plus dollar x a f z 0 1 5 9 ctrl+a ctrl+z ctrl+x ctrl+c ctrl+v Escape alt+Down F4)
texts_pool=("-12" "+7" "0x1F" '$ff' "abc" "99999999999" "2147483648" "-2147483649" "1e999" "%1%%"
  " 3" "+-2" "inf" "0" "" "100" "-" "Zz")
pieces_pool=("1" "-5" "0x" "999" "a b" "%2" "+-" "\$" "12abc" "0")

actions=0
start=$SECONDS
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  x=$((RANDOM % 626)) y=$((RANDOM % 439))
  case $((RANDOM % 10)) in
    0 | 1 | 2) click "$x" "$y" ;;
    3)
      xdotool mousemove "$((win_x + x))" "$((win_y + y))" mousedown 1 \
        mousemove "$((win_x + RANDOM % 626))" "$((win_y + RANDOM % 439))" mouseup 1
      ;;
    4 | 5 | 6) xdotool key --delay 5 "$(pick "${keys_pool[@]}")" ;;
    7 | 8) xdotool type --delay 5 -- "$(pick "${texts_pool[@]}")" ;;
    9)
      # A paste of up to 256 KiB built from pieces, so the seed replays it.
      printf '%s' "$(yes -- "$(pick "${pieces_pool[@]}")" | head -c $((RANDOM % 8 == 0 ? RANDOM * 8 : RANDOM % 64)))" |
        xclip -selection clipboard -i
      xdotool key ctrl+v
      ;;
  esac
  actions=$((actions + 1))
  alive
  check_repaint
done

# The pointer back over the window and any open list closed before the close request.
xdotool key Escape
alive
app_close
sanitizer_report && fail "sanitizer report at exit (seed $seed)"
[ "$app_status" -eq 0 ] || fail "exit code $app_status at the polite close (seed $seed)"
echo "monkey: $actions actions, exit code 0"
