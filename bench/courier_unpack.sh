#!/usr/bin/env bash
# bench/courier_unpack.sh DIR: Courier's POP3 server for the benchmarks,
# unpacked into DIR/root from its Debian packages, fetched into DIR/debs with
# `apt-get download`. Courier conflicts with dovecot in apt, so it is never
# installed; nothing outside DIR changes. Does nothing when DIR/root holds it.
set -euo pipefail
dir=$(realpath -m "${1:?usage: bench/courier_unpack.sh DIR}")
packages=(courier-pop courier-base courier-authlib libcourier-unicode4)
if [[ -x $dir/root/usr/lib/courier/courier/courierpop3d && -x $dir/root/usr/sbin/couriertcpd ]]; then
  exit 0
fi
mkdir -p "$dir/debs" "$dir/root"
(cd "$dir/debs" && apt-get download "${packages[@]}" >/dev/null)
for deb in "$dir"/debs/*.deb; do
  dpkg-deb -x "$deb" "$dir/root"
done
echo "Courier's POP3 server unpacked into $dir/root"
