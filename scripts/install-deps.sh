#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   run   what building and running the program need (packages-run.txt)
#   test  that and what the tests need too (packages.txt); the default
# With --dry-run it changes nothing and prints each package of the mode as
# "package NAME installed|missing", then "apt NAME" for every package apt
# would install for the missing ones.
#
# Installing leaves no server of these packages running or enabled (the tests
# start private servers of their own): while apt runs, a policy-rc.d keeps
# every service from starting, and the services of the server packages this
# run installed are disabled and stopped afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

dry_run=0
if [ "${1:-}" = --dry-run ]; then dry_run=1; shift; fi
mode=${1:-test}
case "$mode" in
  run) lists=("$here/packages-run.txt") ;;
  test) lists=("$here/packages-run.txt" "$here/packages.txt") ;;
  *) echo "usage: scripts/install-deps.sh [--dry-run] [run|test]" >&2; exit 2 ;;
esac

# Packages whose install may enable a mail server or a superserver that
# runs one (mailutils' pop3d registers with inetd), or the system bus that
# comes with the session bus the keyring and notification tests start
# privately (dbus-daemon, or dbus pulled in by the notification daemon), and
# the system services the compositors pull in (polkitd, systemd-timesyncd).
server_packages=(dovecot-core dovecot-pop3d mailutils-pop3d openbsd-inetd inetutils-inetd xinetd dbus-daemon dbus
                 polkitd systemd-timesyncd)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
installed_list() { dpkg-query -W -f='${Package} ${Status}\n' 2>/dev/null | awk '/install ok installed$/ {print $1}' | sort; }

mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | awk 'NF {print $1}')
missing=()
for p in "${wanted[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ $dry_run -eq 1 ]; then
  for p in "${wanted[@]}"; do
    if installed "$p"; then echo "package $p installed"; else echo "package $p missing"; fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get -s -qq install "${missing[@]}" 2>/dev/null | awk '/^Inst / {print "apt " $2}' || true
  fi
  exit 0
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo; missing: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi

policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# scripts/install-deps.sh: no service starts while it installs packages\nexit 101\n' |
    $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi

# Disables and stops every service and socket unit, init script and inetd
# entry that package $1 brought.
quiet_services() {
  local files unit script
  files=$(dpkg -L "$1" 2>/dev/null || true)
  for unit in $(grep -E '^(/usr)?/lib/systemd/system/[^/]+\.(service|socket)$' <<<"$files" | xargs -r -n1 basename); do
    $sudo systemctl disable --now "$unit" >/dev/null 2>&1 || $sudo systemctl disable "$unit" >/dev/null 2>&1 || true
  done
  for script in $(grep -E '^/etc/init\.d/[^/]+$' <<<"$files" | xargs -r -n1 basename); do
    $sudo update-rc.d "$script" disable >/dev/null 2>&1 || true
    $sudo "/etc/init.d/$script" stop >/dev/null 2>&1 || true
  done
  if [ "$1" = mailutils-pop3d ] && command -v update-inetd >/dev/null; then
    $sudo update-inetd --disable pop3 >/dev/null 2>&1 || true
  fi
}

echo "installing ($mode): ${missing[*]}"
before=$(installed_list)
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
mapfile -t added < <(comm -13 <(echo "$before") <(installed_list))
for p in "${added[@]}"; do
  for server in "${server_packages[@]}"; do
    if [ "$p" = "$server" ]; then echo "disabling the services of $p"; quiet_services "$p"; fi
  done
done
