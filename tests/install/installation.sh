#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it as a new user would: the command-line
# tool builds a database and calculates a sheet, the desktop program starts until the choice of
# the database shows. The desktop entry must validate, the package must name its dependencies,
# and nothing may be written into the prefix. Usage: installation.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fehler() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > /dev/null
for datei in bin/quillmark bin/quillmark-cli share/quillmark/Label_d.ini \
    share/quillmark/Label_e.ini share/quillmark/margin.INI share/quillmark/data/mp_demo.txt \
    share/quillmark/haproxy.cfg \
    share/quillmark/hlp share/applications/quillmark.desktop \
    share/icons/hicolor/16x16/apps/quillmark.png share/icons/hicolor/256x256/apps/quillmark.png \
    share/man/man1/quillmark.1.gz share/man/man1/quillmark-cli.1.gz; do
  [ -e "$prefix/$datei" ] || fehler "not installed: $datei"
done
desktop-file-validate "$prefix/share/applications/quillmark.desktop"
for seite in quillmark quillmark-cli; do
  warnungen=$(zcat "$prefix/share/man/man1/$seite.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnungen" ] || fehler "manual page $seite: $warnungen"
done
find "$prefix" -printf '%P %s %T@ %m\n' | sort > "$tmp/vorher"

# A user with an empty home folder, in a folder of its own; no display.
export HOME=$tmp/home
unset XDG_DATA_HOME XDG_CONFIG_HOME DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$tmp/arbeit"
cd "$tmp/arbeit"

"$prefix/bin/quillmark" --version | grep -qx "quillmark [0-9.]*" || fehler "quillmark --version"
"$prefix/bin/quillmark" --help | grep -q "Usage: quillmark" || fehler "quillmark --help"
"$prefix/bin/quillmark-cli" --version | grep -qx "quillmark-cli [0-9.]*" ||
  fehler "quillmark-cli --version"
hilfe=$("$prefix/bin/quillmark-cli" --help)
for befehl in init-db expiry maturities update price implvol margin portfolio products; do
  grep -q "^  $befehl  " <<< "$hilfe" || fehler "--help lists no command $befehl"
  grep -q "quillmark-cli $befehl " <<< "$hilfe" || fehler "--help gives no example of $befehl"
done

"$prefix/bin/quillmark-cli" init-db --date 2026-11-18 Quilm.abs > /dev/null
printf 'Name;Demo\nDatum;18.11.2026\n\nTyp;Produkt;Laufzeit;Handelstag;Valuta;Anzahl;Basis;Preis;LS;CP;BN;Akt;Zweit\n;FSXA;Dec26;;;2;;4860;L\n;OSXA;Dec26;;;10;4900;150;S;C;;4870\n' > demo.csv
ergebnis=$("$prefix/bin/quillmark-cli" margin --db Quilm.abs --date-style d demo.csv)
grep -q "^IDX  *FSXA" <<< "$ergebnis" || fehler "margin: $ergebnis"

# The desktop program: its first start makes the user's folders and configuration and shows
# the choice of the database.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="quillmark.fenster.debug=true" \
  "$prefix/bin/quillmark" > "$tmp/programm.log" 2>&1 &
programm=$!
for _ in $(seq 1 300); do
  grep -q '"DBWahl"' "$tmp/programm.log" && break
  kill -0 "$programm" 2> /dev/null || break
  sleep 0.1
done
kill "$programm" 2> /dev/null || true
wait "$programm" 2> /dev/null || true
grep -q '"DBWahl"' "$tmp/programm.log" || fehler "no database choice: $(cat "$tmp/programm.log")"
[ -f "$HOME/.config/quillmark/margin.INI" ] || fehler "no margin.INI in the user's folder"
[ -d "$HOME/.local/share/quillmark" ] || fehler "no data folder for the user"

find "$prefix" -printf '%P %s %T@ %m\n' | sort > "$tmp/nachher"
diff "$tmp/vorher" "$tmp/nachher" > /dev/null || fehler "written into the prefix:
$(diff "$tmp/vorher" "$tmp/nachher")"

# The Debian package and what it depends on.
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/paket" > "$tmp/cpack.log" 2>&1) ||
  fehler "cpack: $(cat "$tmp/cpack.log")"
paket=$(ls "$tmp"/paket/quillmark_*.deb)
abhaengig=$(dpkg-deb -f "$paket" Depends)
for noetig in libqt6widgets6 libqt6sql6 libsqlite3-0 libzip4 libxlsxwriter libcpp-httplib \
    qt6-qpa-plugins libqt6sql6-sqlite; do
  grep -q "$noetig" <<< "$abhaengig" || fehler "the package does not depend on $noetig: $abhaengig"
done
dpkg-deb -c "$paket" > "$tmp/inhalt"
grep -q '\./usr/bin/quillmark-cli$' "$tmp/inhalt" || fehler "the package holds no /usr/bin/quillmark-cli"
grep -q '\./usr/share/quillmark/Label_d.ini$' "$tmp/inhalt" || fehler "the package holds no labels"
echo "installation: ok"
