#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and the one tool of
# the tests that comes from npm. Idempotent: only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake git pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libsqlite3-dev libxlsxwriter-dev libzip-dev libsimpleini-dev libcli11-dev nlohmann-json3-dev
  libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libquantlib0-dev
  fonts-dejavu-core xvfb xauth wget faketime clang libclang-rt-14-dev
  desktop-file-utils dpkg-dev groff-base gzip python3
  haproxy  # the load balancer in front of two margin servers in the service's tests
)

# Node.js with npm, for the OpenAPI validator below, unless one is installed already.
command -v npm > /dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The validator that a test runs over the margin service's OpenAPI document, from npm, into
# build-werkzeuge/ beside the build folders (not into the system).
redocly_version=2.77.0
werkzeuge="$(cd "$(dirname "$0")/.." && pwd)/build-werkzeuge"
if [ "$("$werkzeuge/node_modules/.bin/redocly" --version 2>/dev/null)" != "$redocly_version" ]; then
  echo "Installing @redocly/cli $redocly_version into $werkzeuge"
  npm install --prefix "$werkzeuge" --no-audit --no-fund --loglevel=error \
    "@redocly/cli@$redocly_version" ||
    echo "warning: @redocly/cli could not be installed; the OpenAPI test will fail" >&2
fi
