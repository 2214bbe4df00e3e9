#!/bin/sh
# Installs what building, running and testing Sermovox needs on Debian 12 — only what is missing.
set -eu

PACKAGES="cmake g++ make pkg-config clang-format qt6-base-dev qt6-translations-l10n fonts-liberation libfontconfig-dev
libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3
xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev man-db python3"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "setup: installing$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
