# Sourced by build-debs.sh and test-debs.sh: Debian 12 chroots made with
# mmdebstrap from the host's Debian mirror, kept in the chroot cache, and a
# way to run a command in a fresh layer over one.

debs_suite=bookworm

# Exit code 77 and one line with "skipped" where the chroots cannot be made
# or entered here: no root, or no Debian mirror that answers.
debs_usable() {
  local me mirror
  me=$(basename "$0" .sh)
  [ "$(id -u)" -eq 0 ] || { echo "$me: skipped, making and entering a chroot needs root" >&2; exit 77; }
  mirror=$(debs_mirror_uri)
  timeout 30 /usr/lib/apt/apt-helper download-file "$mirror/dists/$debs_suite/Release" "$(mktemp -u)" >/dev/null 2>&1 \
    || { echo "$me: skipped, the mirror $mirror does not answer for $debs_suite" >&2; exit 77; }
}

debs_install_host_tools() { # PACKAGE...
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Where the chroots are kept and which mirror they come from: the chroot
# cache of scripts/test-on.sh (chroot-lib.sh), with the archive and security
# archive apt on this machine names.
# shellcheck source=scripts/chroot-lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/chroot-lib.sh"
PW_CHROOTS=$pw_chroots

debs_mirror_uri() { pw_mirror | awk '{print $1}'; }

debs_sources() {
  local mirror security
  mirror=$(debs_mirror_uri)
  security=$(pw_security_mirror | awk '{print $1}')
  echo "deb $mirror $debs_suite main"
  echo "deb $mirror $debs_suite-updates main"
  [ -z "$security" ] || echo "deb $security $debs_suite-security main"
}

# A chroot keyed by what went into it, made once and kept read-only: every
# build and test runs on an overlay of it (debs_layer), so a fresh chroot costs
# nothing to make or to throw away. Made under a temporary name and renamed,
# so an interrupted run leaves none that looks complete; under a lock, so runs
# at the same time make it once.
debs_cached_root() { # NAME KEY VARIANT MMDEBSTRAP_ARGS...
  local name=$1 key=$2 variant=$3; shift 3
  local root=$PW_CHROOTS/$debs_suite-$name-${key:0:16}
  local sources=()
  mapfile -t sources < <(debs_sources)
  mkdir -p "$PW_CHROOTS"
  (
    flock 9
    [ -f "$root/.pw-ready" ] && exit 0
    echo "== making the chroot $root" >&2
    rm -rf --one-file-system "$root.new"
    mmdebstrap --quiet --variant="$variant" "$@" "$debs_suite" "$root.new" "${sources[@]}" >&2 \
      || { rm -rf --one-file-system "$root.new"; exit 1; }
    touch "$root.new/.pw-ready"
    mv "$root.new" "$root"
    # One chroot of a name is kept: the one before it (other Build-Depends)
    # goes, or the cache would grow by a chroot with every new dependency.
    local old
    for old in "$PW_CHROOTS/$debs_suite-$name"-*; do
      [ "$old" = "$root" ] || [ ! -f "$old/.pw-ready" ] || rm -rf --one-file-system "$old"
    done
  ) 9>"$PW_CHROOTS/.$debs_suite-$name.lock" || { echo "cannot make the chroot $root" >&2; return 1; }
  echo "$root"
}

# The build chroot: buildd's essentials, lintian and the source's Build-Depends
# (resolved by apt from debian/control, as a build daemon does).
debs_build_chroot() { # CONTROL
  local control=$1 key
  # Keyed by the Build-Depends alone (and the recipe's version below): a new
  # description does not make a new chroot, a new dependency does.
  key=$( (echo "recipe 2"; awk '/^Build-Depends/ {on=1; print; next} on && /^[ \t]/ {print; next} {on=0}' "$control") | sha256sum)
  debs_cached_root build "$key" buildd \
    --include=lintian,ca-certificates \
    --customize-hook="mkdir -p \"\$1/tmp/deps/debian\"" \
    --customize-hook="copy-in $control /tmp/deps/debian" \
    --customize-hook="chroot \"\$1\" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends /tmp/deps && rm -rf /tmp/deps && apt-get clean'"
}

# The test chroot: a Debian with apt and nothing else, no compiler either, as
# a user's machine may be; test-debs.sh installs the packages and the tests'
# dependencies into each fresh layer, so a test that needs what it does not
# declare fails.
debs_test_chroot() {
  local key
  key=$(echo "recipe 3" | sha256sum)
  debs_cached_root test "$key" apt --include=ca-certificates
}

# A fresh chroot over a cached one: LAYER/upper holds whatever the commands in
# it write (an overlay's upper layer), so files put there from outside (the
# source tree) show in the chroot, and what the chroot writes is read there.
debs_layer() { # CACHED_ROOT LAYER
  mkdir -p "$2/upper/etc" "$2/work" "$2/root"
  echo "$1" >"$2/lower"
  cp -L /etc/resolv.conf "$2/upper/etc/resolv.conf" 2>/dev/null || true
}

# Runs a command in a layer, in a mount namespace of its own: the overlay,
# /proc, /dev and a fresh /dev/shm are mounted there and go away with the
# command, whatever way it ends.
debs_chroot() { # LAYER COMMAND...
  local layer=$1; shift
  unshare --mount --pid --fork --kill-child -- sh -c '
    layer=$1; shift
    root=$layer/root
    mount -t overlay overlay -o "lowerdir=$(cat "$layer/lower"),upperdir=$layer/upper,workdir=$layer/work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
  ' sh "$layer" "$@"
}

# The tree as git sees it: tracked and untracked files, without ignored ones.
debs_copy_tree() { # SOURCE DEST
  mkdir -p "$2"
  (cd "$1" && git ls-files -z --cached --others --exclude-standard \
     | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$2" -xf -
}

debs_cleanup() { # WORK_DIR
  rm -rf --one-file-system "$1"
}
