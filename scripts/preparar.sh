#!/usr/bin/env bash
# Instala lo que falte en Debian 12 y compila el programa en build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PAQUETES=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n
  libsqlite3-dev sqlite3 libcurl4-openssl-dev qtkeychain-qt6-dev xvfb xauth poppler-utils
  fonts-dejavu-core python3-pyftpdlib
  python3-fonttools zbar-tools xdotool xdg-utils
  gnome-keyring libsecret-1-0 dbus-daemon dbus-session-bus-common dbus-x11)

faltan=()
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
  echo "Instalando: ${faltan[*]}"
  "${SUDO[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${faltan[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASTROVEL_WERROR=ON
cmake --build build --parallel
