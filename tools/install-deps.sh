#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those that are missing,
# so that a second run costs nothing and a non-root user is asked only when needed.
set -euo pipefail
packages=(cmake g++ make pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libcurl4-openssl-dev ca-certificates python3 openssl dpkg-dev man-db groff-base)
# The terminal frontend's pictures; the window and terminal tests' X server and tmux.
packages+=(libsixel-dev xvfb tmux)
# The window tests press keys on their X server (XTest) and read its picture.
packages+=(libx11-dev libxtst-dev)
# The zone rules the first-run time zone defaults are tested with (TZ=Asia/Kolkata...).
packages+=(tzdata)
# The rig and rotator control daemons (dummy devices) the radio tests talk to.
packages+=(libhamlib-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Please install as root: apt-get install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
