# Sourced by the Windows scripts: a fresh Wine prefix with a display of its own, fonts that cover
# Cyrillic, and the virtual desktop (without a window manager every modal window would cost
# seconds). Call quillmere_wine_start, and quillmere_wine_cleanup on exit.
# shellcheck shell=bash

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/quillmere-wine-XXXXXX")"
export WINEPREFIX
# No debug chatter, no Mono or Gecko download dialog, and no menu entries or icons of the
# programs installed under Wine in the home folder of this machine (winemenubuilder).
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
quillmere_xvfb_pid=
# The virtual desktop fills the whole display: screenshots show nothing else.
quillmere_wine_desktop="${QUILLMERE_WINE_DESKTOP:-1024x768}"

quillmere_wine_cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$quillmere_xvfb_pid" ]; then
    kill "$quillmere_xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$WINEPREFIX"
}

quillmere_wine_set_dpi() {
  # Both places Wine reads the screen's dpi from; new processes take it up.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

quillmere_wine_start() {
  # A display of our own: Wine needs one even for hidden windows. -displayfd picks a free number.
  local display_file="$WINEPREFIX/.display"
  Xvfb -displayfd 3 -screen 0 "${quillmere_wine_desktop}x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  quillmere_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  DISPLAY=":$(cat "$display_file")"
  export DISPLAY

  echo "Preparing the Wine prefix $WINEPREFIX on display $DISPLAY"
  # One server and one set of Wine's own services for every test program, rather than a set
  # started and stopped for each. Started here, away from the output ctest reads, which they would
  # keep open.
  wineserver --persistent
  wineboot --init </dev/null >/dev/null 2>&1 || true
  # Debian's Wine looks for its own fonts in the wrong folder: Tahoma and MS Sans Serif go where
  # every program finds them. The .fon bitmap set stays out: it has no Cyrillic.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$quillmere_wine_desktop" /f >/dev/null
  quillmere_wine_set_dpi 96
}

quillmere_wine_own_windows() {
  # Every top-level window a window of the X display, outside the virtual desktop, so that
  # xwininfo and xdotool see each window and its title. For programs started after this.
  wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
}
