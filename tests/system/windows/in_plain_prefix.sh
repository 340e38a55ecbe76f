#!/bin/sh
# Runs a Windows program under Wine in the prefix with no font mapping that
# scripts/wine-tests.sh makes and names in WIDEON_PLAIN_WINEPREFIX: Wine as
# a user has it.
#   in_plain_prefix.sh WINE PROGRAM [ARGS...]
if [ -z "${WIDEON_PLAIN_WINEPREFIX:-}" ]; then
  echo "FAIL: no plain Wine prefix named (scripts/wine-tests.sh makes one)"
  exit 1
fi
wine=$1
shift
WINEPREFIX=$WIDEON_PLAIN_WINEPREFIX exec "$wine" "$@"
