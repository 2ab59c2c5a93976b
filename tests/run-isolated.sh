#!/usr/bin/env bash
# Runs one test executable in a fresh home of its own: settings, data, cache and downloads
# folders under $1, emptied first.
set -euo pipefail
home=$1
shift
rm -rf "$home"
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/downloads" "$home/runtime"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_DOWNLOAD_DIR=$home/downloads XDG_RUNTIME_DIR=$home/runtime
export LANG=${RB_TEST_LANG:-C.UTF-8} LC_ALL=${RB_TEST_LANG:-C.UTF-8} LANGUAGE=en
exec "$@"
