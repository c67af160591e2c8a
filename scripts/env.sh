# Sourced by the scripts: settings shared by running the app and running the tests.
jobs=$(nproc 2>/dev/null || echo 2)
