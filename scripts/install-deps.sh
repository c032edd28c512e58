#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | awk 'NF {print $1}')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi

# The POP3 servers' packages enable a system-wide service; the tests start
# private servers instead, so none of these may run or start at boot.
for unit in dovecot.service dovecot.socket mailutils-pop3d.service; do
  [ -e "/lib/systemd/system/$unit" ] || continue
  # Without a running systemd, disable still removes the boot links.
  $sudo systemctl disable "$unit" >/dev/null 2>&1 || true
  if [ -d /run/systemd/system ]; then $sudo systemctl stop "$unit" >/dev/null 2>&1 || true; fi
done
