#!/usr/bin/env bash
# Runs the README's test command, `bash tools/setup.sh test`, on a fresh
# Debian 13 (trixie) made with debootstrap in a chroot: the package list,
# the build and every test as a school on the current stable release would
# meet them. For a developer to run by hand (as root; CI stays on Debian 12).
#
#   tools/test-in-trixie.sh [DIR]   DIR defaults to /var/tmp/veldantis-trixie
#
# The tree tested is the last commit (git archive HEAD), copied to
# DIR/src/veldantis. The chroot is kept, so a second run skips debootstrap;
# remove DIR to start afresh. MIRROR picks another Debian mirror. Everything
# runs at the lowest CPU and I/O priority. The output goes to the terminal
# and to DIR/test.log; the exit code is that of the test command.
set -euo pipefail

root=${1:-/var/tmp/veldantis-trixie}
mirror=${MIRROR:-http://deb.debian.org/debian}
repo=$(cd "$(dirname "$0")/.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "$0: debootstrap and chroot need root (sudo $0)" >&2
  exit 2
fi
for tool in debootstrap git; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

low=(nice -n 19 ionice -c 3)
if [ ! -x "$root/usr/bin/apt-get" ]; then
  "${low[@]}" debootstrap --variant=minbase trixie "$root" "$mirror"
fi
# No service starts inside the chroot (the postgresql package would start a
# cluster that then keeps the mounts busy): the tests start their own server.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[$i]}" 2>/dev/null || umount -lR "${mounted[$i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT
for fs in proc sys dev; do
  mkdir -p "$root/$fs"
  if [ "$fs" = proc ]; then mount -t proc proc "$root/proc"; else mount --rbind "/$fs" "$root/$fs"; mount --make-rslave "$root/$fs"; fi
  mounted+=("$root/$fs")
done

rm -rf "$root/src/veldantis"
mkdir -p "$root/src/veldantis"
git -C "$repo" archive --format=tar HEAD | tar -x -C "$root/src/veldantis"

set +e
"${low[@]}" chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive TERM=dumb \
  bash -c 'cd /src/veldantis && . /etc/os-release && echo "== $PRETTY_NAME" && bash tools/setup.sh test' \
  2>&1 | tee "$root/test.log"
status=${PIPESTATUS[0]}
set -e
echo "== exit code $status (log: $root/test.log)"
exit "$status"
