#!/usr/bin/env bash
# An X server that refuses the program (it wants an authorization the program does
# not have): the program prints its one line, which names the server's reason, and
# exits with code 2. Nothing that the X library prints about the refusal reaches
# stderr besides that line.
# Usage: xvfb_refused_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"

# An authority file with one MIT-MAGIC-COOKIE-1 entry for any host and any display
# number (both left empty), so that the server and the script's own clients read the
# same file whatever number the server picks.
cookie_file() {
  : >"$1"
  printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$2" | xauth -q -f "$1" nmerge -
}
new_cookie() { od -An -N16 -tx1 /dev/urandom | tr -d ' \n'; }

export XAUTHORITY=$xvfb_work/server.auth
cookie_file "$XAUTHORITY" "$(new_cookie)"
xvfb_start -auth "$XAUTHORITY"
cookie_file "$xvfb_work/wrong.auth" "$(new_cookie)"

# AUTHORITY_FILE REASON ARGS...: the program's stderr is one line, with the reason
# the server gave, and its exit code is 2.
expect_refused() {
  local file=$1 reason=$2 status=0
  shift 2
  XAUTHORITY=$file "$program" "$@" >"$xvfb_work/out" 2>"$xvfb_work/err" || status=$?
  [ "$status" = 2 ] || fail "$reason: exit code $status, expected 2"
  [ -s "$xvfb_work/out" ] && fail "$reason: the program wrote to stdout: $(cat "$xvfb_work/out")"
  local lines
  lines=$(wc -l <"$xvfb_work/err")
  [ "$lines" = 1 ] || fail "$reason: $lines lines on stderr, expected one: $(cat -A "$xvfb_work/err")"
  grep -q '^No display found (' "$xvfb_work/err" || fail "$reason: not the program's line: $(cat "$xvfb_work/err")"
  grep -qF "$reason" "$xvfb_work/err" || fail "$reason: the reason is not in the line: $(cat "$xvfb_work/err")"
}

expect_refused "$xvfb_work/none.auth" "Authorization required, but no authorization protocol specified"
expect_refused "$xvfb_work/none.auth" "Authorization required, but no authorization protocol specified" /ih
expect_refused "$xvfb_work/wrong.auth" "Invalid MIT-MAGIC-COOKIE-1 key"
echo "ok: a server that refuses the program's authorization gives one line with its reason and exit code 2"
