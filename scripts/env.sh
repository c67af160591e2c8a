# Sourced by the scripts: settings shared by running the app and running the tests.
# SORVANTV_JOBS caps the build and test jobs (on a shared machine, for example).
jobs=${SORVANTV_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The app keeps the web engine's sandbox on; Chromium refuses to start with it as root (as in
# containers), so there it is turned off here, for the app and for the tests.
if [ "$(id -u)" = 0 ] && [[ "${QTWEBENGINE_CHROMIUM_FLAGS:-}" != *--no-sandbox* ]]; then
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
