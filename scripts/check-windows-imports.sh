#!/usr/bin/env bash
# Reads `objdump -p` of a Windows program on standard input and fails when it imports a DLL that
# is not part of Windows itself: the program must run from a folder of its own, with nothing
# beside it.
set -euo pipefail
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|shell32|ole32|msvcrt|ucrtbase|ws2_32|api-ms-win-.*)\.dll$'
status=0
while read -r dll; do
  if ! grep -qiE "$allowed" <<<"$dll"; then
    echo "imports $dll, which is not part of Windows" >&2
    status=1
  fi
done < <(sed -n 's/^[[:space:]]*DLL Name: //p')
exit "$status"
