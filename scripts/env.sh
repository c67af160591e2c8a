# Sourced by the scripts: settings shared by running the app and running the tests.
# Qt WebEngine's Chromium refuses to start as root with its sandbox on.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
jobs=$(nproc 2>/dev/null || echo 2)
