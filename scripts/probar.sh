#!/usr/bin/env bash
# Instala, compila y corre todas las pruebas sin pantalla.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
