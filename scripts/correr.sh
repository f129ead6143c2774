#!/usr/bin/env bash
# Instala, compila y abre el programa.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh
exec build/castrovel/castrovel
