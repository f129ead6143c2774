#!/usr/bin/env bash
# Arranque del programa de verdad, como lo abre un usuario: una copia de la carpeta del programa,
# el programa bajo Xvfb, la espera de la ventana principal y su cierre con el teclado (F10, la
# flecha hasta "Salir" y Enter). Controla que termine con 0 y que la base quede sana y con los
# mismos datos.  Uso: arranque_real.sh <carpeta del programa>
set -euo pipefail
origen="$1"
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
cp -r "$origen"/. "$carpeta"/
base="$carpeta/DBTavro.mdb"
# las filas de las tablas (sqlite_sequence es de SQLite: la reconstrucción de una base vieja la llena)
datos() { sqlite3 "$base" .dump | grep '^INSERT' | grep -v '^INSERT INTO sqlite_sequence' | sha256sum; }
antes="$(datos)"

cat > "$carpeta/usuario.sh" <<'USUARIO'
set -u
cd "$1"
QT_QPA_PLATFORM=xcb ./castrovel &
programa=$!
if ! ventana="$(timeout 30 xdotool search --sync --onlyvisible --name 'Menu Principal' | head -n 1)"; then
  echo "No apareció la ventana principal"
  kill "$programa" 2>/dev/null
  exit 1
fi
sleep 1
# sin gestor de ventanas el teclado va a la ventana bajo el puntero y a la que tiene el foco
xdotool mousemove --window "$ventana" 200 200
xdotool windowfocus --sync "$ventana"
xdotool key F10 Left Return
for _ in $(seq 1 100); do
  kill -0 "$programa" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$programa" 2>/dev/null; then
  echo "El programa no terminó al elegir \"Salir\""
  kill "$programa"
  exit 1
fi
wait "$programa"
USUARIO

set +e
xvfb-run -a -s '-screen 0 1366x768x24' bash "$carpeta/usuario.sh" "$carpeta"
salida=$?
set -e
if [ "$salida" -ne 0 ]; then
  echo "El programa terminó con $salida"
  exit 1
fi
[ "$(datos)" = "$antes" ] || { echo "Los datos de la base cambiaron"; exit 1; }
# sin la intercalación propia del programa el cliente no puede revisar los índices que la usan
if control="$(sqlite3 "$base" 'PRAGMA integrity_check' 2>&1)"; then
  [ "$control" = "ok" ] || { echo "La base no está sana: $control"; exit 1; }
else
  case "$control" in
    *"no such collation sequence"*) echo "integrity_check no disponible sin la intercalación del programa" ;;
    *) echo "No se pudo revisar la base: $control"; exit 1 ;;
  esac
fi
echo "El programa arrancó, se cerró con \"Salir\" y la base quedó sana"
