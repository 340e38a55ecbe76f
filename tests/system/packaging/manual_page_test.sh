#!/usr/bin/env bash
# vsthost's manual page says what --help says: every line of the usage
# (each command with its arguments and summary, each option with its value
# and help, the general lines) and every exit status is in the page as man
# shows it; and groff reads the page without a warning.
# Usage: manual_page_test.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/installed_files.sh"
page=$build/vsthost.1
[ -f "$page" ] || { fail "no $page"; finish; }
[ -f "$page.gz" ] && [ "$(gzip -dc "$page.gz")" = "$(cat "$page")" ] || fail "$page.gz is not $page compressed"

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "groff warns: $warnings"

# Both as one line of single spaces: where man breaks a line is its own affair.
squeeze() { tr -s '[:space:]' ' '; }
shown=$(MANWIDTH=1000 LC_ALL=C man -l "$page" 2>/dev/null | col -bx | squeeze)
help=$("$build/vsthost" --help)
checked=0
while IFS= read -r line; do
  case $line in
  usage: | exit\ status:* | "             "*) continue ;;
  esac
  text=$(squeeze <<<"$line" | sed 's/^ //; s/ $//')
  checked=$((checked + 1))
  grep -qF -- "$text" <<<"$shown" || fail "the manual page lacks \"$text\""
done <<<"$help"
[ "$checked" -ge 10 ] || fail "only $checked usage lines read from --help"

# "exit status: 0 success; 2 ...;\n 1 ...": each status as "CODE MEANING".
statuses=$(sed -n '/^exit status:/,$p' <<<"$help" | squeeze | sed 's/^exit status: //; s/ $//')
IFS=';' read -ra items <<<"$statuses"
[ "${#items[@]}" -ge 3 ] || fail "only ${#items[@]} exit statuses in --help: $statuses"
for item in "${items[@]}"; do
  item=$(sed 's/^ //; s/ $//' <<<"$item")
  grep -qF -- "$item" <<<"$shown" || fail "the manual page lacks the exit status \"$item\""
done
finish
