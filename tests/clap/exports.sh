#!/bin/sh
# The CLAP module exports one symbol, the data record clap_entry, and nothing
# else: not a function of ours, not a symbol of the libraries linked in.
set -eu
module=$1
defined=$(nm -D --defined-only "$module" | awk '{print $2 " " $3}')
if [ "$defined" != "D clap_entry" ] && [ "$defined" != "R clap_entry" ]; then
  echo "defined dynamic symbols of $module:"; echo "$defined"; exit 1
fi
# readelf agrees: one global object, of the entry's 40 bytes.
globals=$(readelf --dyn-syms -W "$module" | awk '$5 == "GLOBAL" && $7 != "UND" {print $3 " " $4 " " $8}')
if [ "$globals" != "40 OBJECT clap_entry" ]; then
  echo "global dynamic symbols of $module:"; echo "$globals"; exit 1
fi
