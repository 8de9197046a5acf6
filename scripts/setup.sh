#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing, and the
# packages named as arguments (those of a script that needs more, such as draw-pictures.sh).
# Idempotent and quiet when everything is already there.
#   scripts/setup.sh [<package>...]
set -euo pipefail

packages=(
  build-essential cmake pkg-config libgtest-dev
  libdxflib-dev libsimpleini-dev libxlsxwriter-dev libminizip-dev libexpat1-dev
  python3-ezdxf python3-openpyxl strace locales dpkg-dev file
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
