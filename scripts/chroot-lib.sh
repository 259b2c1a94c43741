# Debian chroots of other releases and architectures, made once with mmdebstrap from
# the mirror apt is set up with and kept for every later run. Source it (bash), then:
#
#   pw_chroot_target NAME      sets pw_suite and pw_arch for debian13, i386, arm64
#   pw_chroot_usable NAME      says in one line on stderr why NAME cannot be made or
#                              run here (no root, no mmdebstrap, no emulator, no
#                              mirror) and returns 1; returns 0 when it can
#   pw_chroot_make NAME        makes the chroot when it is not there; prints its path
#   pw_chroot_mount ROOT       mounts /proc, /sys, /dev/pts and /dev/shm in it
#   pw_chroot_umount           unmounts everything pw_chroot_mount mounted (call it
#                              from the EXIT trap)
#   pw_chroot_run ROOT CMD...  runs CMD as root in the chroot, in a clean environment
#   pw_mirror_answers          whether the mirror serves the target's suite
#
# The chroots live in PW_CHROOTS (default /var/tmp/pw-chroots), one folder per name.
# Making one takes a lock, so scripts running at the same time share one copy.

pw_chroots=${PW_CHROOTS:-/var/tmp/pw-chroots}
pw_chroot_mounts=()

pw_chroot_target() {
  case $1 in
    debian13) pw_suite=trixie pw_arch=amd64 ;;
    i386) pw_suite=bookworm pw_arch=i386 ;;
    arm64) pw_suite=bookworm pw_arch=arm64 ;;
    *) echo "unknown target '$1' (debian13, i386 or arm64)" >&2; return 2 ;;
  esac
}

# The Debian archive and its security archive as apt on this machine names them
# (deb822 .sources files or one-line lists); PW_MIRROR overrides the first.
pw_mirror() {
  if [ -n "${PW_MIRROR:-}" ]; then echo "$PW_MIRROR"; return; fi
  pw_mirror_uris | grep -v -- '-security' | head -n 1
}
pw_security_mirror() { pw_mirror_uris | grep -- '-security' | head -n 1; }

# Lines "URI SUITE" of every Debian archive apt reads from.
pw_mirror_uris() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                                      print $i, $(i + 1) }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && awk '
      function flush() { if (types ~ /(^| )deb( |$)/ && uris != "") { n = split(suites, s, " "); print uris, s[1] } types = uris = suites = "" }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $1 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      END { flush() }' "$f"
  done | awk '$2 ~ /^(bookworm|trixie|stable|testing|sid|unstable)/ { sub(/\/$/, "", $1); print $1, $2 }'
}

pw_chroot_usable() {
  local name=$1 mirror
  pw_chroot_target "$name" || return 2
  if [ -f "$pw_chroots/$name/.pw-ready" ] && [ "$(id -u)" -eq 0 ]; then
    pw_chroot_emulation_usable || return 1
    return 0
  fi
  [ "$(id -u)" -eq 0 ] || { echo "$name: skipped, making and entering a chroot needs root" >&2; return 1; }
  command -v mmdebstrap >/dev/null || { echo "$name: skipped, mmdebstrap is not installed" >&2; return 1; }
  pw_chroot_emulation_usable || return 1
  mirror=$(pw_mirror | awk '{print $1}')
  [ -n "$mirror" ] || { echo "$name: skipped, apt names no Debian mirror" >&2; return 1; }
  pw_mirror_answers || { echo "$name: skipped, the mirror $mirror does not answer for $pw_suite" >&2; return 1; }
}

# Whether the mirror serves the suite of the last pw_chroot_target.
pw_mirror_answers() {
  local mirror file status=0
  mirror=$(pw_mirror | awk '{print $1}')
  [ -n "$mirror" ] || return 1
  file=$(mktemp)
  timeout 30 /usr/lib/apt/apt-helper download-file "$mirror/dists/$pw_suite/Release" "$file" >/dev/null 2>&1 || status=1
  rm -f "$file"
  return "$status"
}

# A foreign architecture runs through qemu-user-static, which the kernel starts
# for its binaries (binfmt_misc). Debian registers it when the package is
# installed; a machine that booted without binfmt_misc mounted has the entries on
# disk only, and they are loaded here.
pw_chroot_emulation_usable() {
  case $pw_arch in amd64 | i386) return 0 ;; esac
  local qemu=/proc/sys/fs/binfmt_misc/qemu-aarch64
  if [ ! -e "$qemu" ] && [ "$(id -u)" -eq 0 ] && command -v update-binfmts >/dev/null &&
    [ -e /usr/share/binfmts/qemu-aarch64 ]; then
    if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
      mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
    fi
    update-binfmts --enable qemu-aarch64 >/dev/null 2>&1 || true
  fi
  if [ -e "$qemu" ] && head -n 1 "$qemu" | grep -q enabled; then return 0; fi
  echo "$pw_arch: skipped, the kernel does not run $pw_arch binaries (qemu-user-static, binfmt_misc)" >&2
  return 1
}

pw_chroot_make() {
  local name=$1 root mirror security suite_security
  pw_chroot_target "$name" || return 2
  root="$pw_chroots/$name"
  mkdir -p "$pw_chroots"
  (
    flock 9
    [ -f "$root/.pw-ready" ] && exit 0
    mirror=$(pw_mirror | awk '{print $1}')
    security=$(pw_security_mirror | awk '{print $1}')
    sources=("deb $mirror $pw_suite main" "deb $mirror $pw_suite-updates main")
    [ -n "$security" ] && sources+=("deb $security $pw_suite-security main")
    echo "making the $name chroot ($pw_suite, $pw_arch) in $root from $mirror" >&2
    rm -rf "$root.new"
    mmdebstrap --quiet --variant=apt --arch="$pw_arch" --include=ca-certificates \
      "$pw_suite" "$root.new" "${sources[@]}" >&2 || { rm -rf "$root.new"; exit 1; }
    rm -rf "$root"
    mv "$root.new" "$root"
    touch "$root/.pw-ready"
  ) 9>"$pw_chroots/.$name.lock" || return 1
  echo "$root"
}

# mmdebstrap makes the chroot's own device nodes; the terminals are the host's, and
# shared memory is the chroot's own.
pw_chroot_mount() {
  local root=$1 what
  cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  for what in proc sys dev/pts dev/shm; do
    mkdir -p "$root/$what"
    mountpoint -q "$root/$what" && continue
    case $what in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount -t sysfs sysfs "$root/sys" ;;
      dev/pts) mount --bind /dev/pts "$root/dev/pts" ;;
      dev/shm) mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" ;;
    esac || { echo "cannot mount $root/$what" >&2; return 1; }
    pw_chroot_mounts+=("$root/$what")
  done
}

pw_chroot_umount() {
  local i
  for ((i = ${#pw_chroot_mounts[@]} - 1; i >= 0; i--)); do
    umount "${pw_chroot_mounts[i]}" 2>/dev/null || umount -l "${pw_chroot_mounts[i]}" 2>/dev/null || true
  done
  pw_chroot_mounts=()
}

pw_chroot_run() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${JOBS:+JOBS=$JOBS} ${PW_XVFB_FIRST:+PW_XVFB_FIRST=$PW_XVFB_FIRST} "$@"
}
