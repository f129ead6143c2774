#!/usr/bin/env bash
# Instala, compila y corre todas las pruebas sin pantalla (el arranque del programa de verdad, bajo
# Xvfb); después las mismas pruebas compiladas con AddressSanitizer y UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/preparar.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600

# Segunda compilación en build-san: toda pérdida de memoria, acceso indebido o comportamiento
# indefinido hace fallar la prueba (tests/lsan.supp sólo calla cachés de bibliotecas ajenas).
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASTROVEL_WERROR=ON -DCASTROVEL_SANITIZAR=ON
cmake --build build-san --parallel
ctest --test-dir build-san --output-on-failure --parallel "$(nproc)" --timeout 900
