# Sourced by build-debs.sh and test-debs.sh: Debian 12 chroots made with
# mmdebstrap from the host's Debian mirror, kept as tarballs in the chroot
# cache, and a way to run a command in an unpacked one.

PW_CHROOTS=${PW_CHROOTS:-/var/tmp/pw-chroots}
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

# The host's own Debian sources (deb822 or one-line), so the chroots use the
# mirror this machine reaches; deb.debian.org where the host has none.
debs_mirror() {
  local f
  for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
    if [ -s "$f" ] && grep -q "$debs_suite" "$f"; then echo "$f"; return; fi
  done
  echo "http://deb.debian.org/debian"
}

# The first archive of those sources.
debs_mirror_uri() {
  local src
  src=$(debs_mirror)
  if [ -f "$src" ]; then
    { sed -n 's/^URIs:[ \t]*\([^ \t]*\).*/\1/p' "$src"; awk '$1 == "deb" && $2 !~ /^\[/ {print $2}' "$src"; } | head -n 1 | sed 's:/$::'
  else
    echo "$src"
  fi
}

# A tarball of a chroot keyed by what went into it, made once and kept. Made
# under a temporary name and renamed, so an interrupted run leaves no tarball
# that looks complete; under a lock, so runs at the same time make it once.
debs_cached_tarball() { # NAME KEY MMDEBSTRAP_ARGS...
  local name=$1 key=$2; shift 2
  local tar=$PW_CHROOTS/$debs_suite-$name-${key:0:16}.tar
  mkdir -p "$PW_CHROOTS"
  (
    flock 9
    [ -s "$tar" ] && exit 0
    echo "== making the chroot $tar" >&2
    rm -f "$tar.part"
    mmdebstrap --quiet --variant=buildd --format=tar "$@" "$debs_suite" "$tar.part" "$(debs_mirror)" >&2 \
      || { rm -f "$tar.part"; exit 1; }
    mv "$tar.part" "$tar"
  ) 9>"$PW_CHROOTS/.$debs_suite-$name.lock" || { echo "cannot make the chroot $tar" >&2; return 1; }
  echo "$tar"
}

# The build chroot: buildd's essentials, lintian and the source's Build-Depends
# (resolved by apt from debian/control, as a build daemon does).
debs_build_chroot() { # CONTROL
  local control=$1 key
  # Keyed by the Build-Depends alone (and the recipe's version below): a new
  # description does not make a new chroot, a new dependency does.
  key=$( (echo "recipe 1"; awk '/^Build-Depends/ {on=1; print; next} on && /^[ \t]/ {print; next} {on=0}' "$control") | sha256sum)
  debs_cached_tarball build "$key" \
    --include=lintian,ca-certificates \
    --customize-hook="mkdir -p \"\$1/tmp/deps/debian\"" \
    --customize-hook="copy-in $control /tmp/deps/debian" \
    --customize-hook="chroot \"\$1\" sh -c 'DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q --no-install-recommends /tmp/deps && rm -rf /tmp/deps && apt-get clean'"
}

# The test chroot: apt and nothing else; test-debs.sh installs the packages and
# the tests' dependencies into each fresh copy.
debs_test_chroot() {
  local key
  key=$(echo "recipe 1" | sha256sum)
  debs_cached_tarball test "$key" --include=ca-certificates
}

debs_unpack() { # TARBALL DIR
  mkdir -p "$2"
  tar -C "$2" -xf "$1"
  cp /etc/resolv.conf "$2/etc/resolv.conf" 2>/dev/null || true
}

# Runs a command in the chroot in a mount namespace of its own: /proc, /dev and
# a fresh /dev/shm are mounted there and go away with the command, whatever
# way it ends.
debs_chroot() { # DIR COMMAND...
  local root=$1; shift
  unshare --mount --pid --fork --kill-child -- sh -c '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    exec chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
  ' sh "$root" "$@"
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
