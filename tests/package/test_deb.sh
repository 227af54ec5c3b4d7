#!/usr/bin/env bash
# Builds the Debian package of a built tree with CPack, unpacks it into a
# temporary folder (nothing is installed on the machine) and checks what a
# user gets: the program ends at once on "/c" and otherwise stays up with a
# window on an X display; the desktop entry, icons, manual pages and
# metainfo are in place and valid; the copyright file carries the licence
# of LICENSE in Debian's machine-readable format and the changelog names
# the package's version; lintian finds no error and no warning; every
# dependency names a package that Debian's archive carries, and the
# packages of the libraries the program links (the Qt 6 libraries among
# them) are all named.
#
# Usage: test_deb.sh BUILD_DIR [CPACK]
# Exit status: 0 passed, 1 failed, 77 skipped (a tool or the package lists
# are missing; scripts/setup-deps installs the tools). Without lintian, or
# without package lists, every other check still runs before the skip.
set -uo pipefail

if [ "${1:-}" = "--on-display" ]; then
    # Runs inside xvfb-run: start the program, wait for its window, check it
    # is still up two seconds later, then end it.
    binary=$2 log=$3
    QT_QPA_PLATFORM=xcb "$binary" >"$log" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 1 150); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    status=0
    if [ -z "$window" ]; then
        echo "no visible window of the unpacked tirel"
        status=1
    else
        sleep 2
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the unpacked tirel ended within 2 s of showing its window"
            status=1
        elif [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]; then
            echo "the window of the unpacked tirel went away"
            status=1
        fi
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit "$status"
fi

build=${1:?usage: test_deb.sh BUILD_DIR [CPACK]}
cpack=${2:-cpack}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

skip() {
    echo "SKIPPED: $*"
    exit 77
}

for tool in "$cpack" dpkg-deb dpkg-shlibdeps dpkg dpkg-parsechangelog apt-cache readelf ldd file \
            desktop-file-validate appstreamcli xvfb-run xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/setup-deps installs it)"
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tirel-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root

# The package.
# CPack first brings the build up to date (its "preinstall" step).
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    find "$work/pkg" -name PreinstallOutput.log -exec tail -n 40 {} \;
    echo "FAIL: cpack -G DEB"
    exit 1
fi
debs=("$work"/pkg/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    cat "$work/cpack.log"
    echo "FAIL: expected one .deb, got: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
pass "built $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = tirel ] || fail "Package is '$(dpkg-deb -f "$deb" Package)', not tirel"
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "Version is '$(dpkg-deb -f "$deb" Version)', not 1.00"

dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
tirel=$root/usr/bin/tirel
[ -x "$tirel" ] || { echo "FAIL: usr/bin/tirel is not in the package"; exit 1; }

# "/c" ends before the toolkit starts: no display is needed for it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tirel" /c 2>&1)
status=$?
if [ $status -eq 0 ] && [ -z "$out" ]; then
    pass "tirel /c ends at once with status 0"
else
    fail "tirel /c: status $status, output: $out"
fi

if xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" --on-display "$tirel" "$work/tirel.log"; then
    pass "tirel shows its window on Xvfb and keeps running"
else
    fail "tirel on Xvfb; its output:"
    cat "$work/tirel.log"
fi

# Desktop integration.
desktop=$root/usr/share/applications/tirel.desktop
if [ -f "$desktop" ] && report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ]; then
    pass "desktop entry is valid"
else
    fail "desktop entry: ${report:-missing}"
fi
for px in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${px}x${px}/apps/tirel.png
    if file "$icon" 2>/dev/null | grep -q "PNG image data, $px x $px,"; then
        pass "icon ${px}x${px}"
    else
        fail "icon ${px}x${px}: $(file "$icon" 2>&1)"
    fi
done
man=$root/usr/share/man/man6/tirel.6.gz
if [ -f "$man" ] && zcat "$man" | grep -q '^\.B /c$'; then
    report=
    if command -v groff >/dev/null; then
        report=$(zcat "$man" | groff -man -Tutf8 -ww -z 2>&1)
    fi
    if [ -z "$report" ]; then
        pass "manual page"
    else
        fail "manual page: $report"
    fi
else
    fail "manual page missing or without the /c switch"
fi
# The metainfo is named after its reverse-DNS component id and launches
# the desktop entry; validating the whole tree checks that the entry it
# names is there.
metainfo=$root/usr/share/metainfo/org.example.tirel.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "metainfo missing"
elif ! grep -q '<id>org.example.tirel</id>' "$metainfo" ||
        ! grep -q '<launchable type="desktop-id">tirel.desktop</launchable>' "$metainfo"; then
    fail "metainfo lacks the id org.example.tirel or the launchable tirel.desktop"
elif ! grep -q '<project_license>MIT</project_license>' "$metainfo"; then
    fail "metainfo does not name the project licence MIT"
elif ! grep -q '<release version="1.00"' "$metainfo"; then
    fail "metainfo has no release 1.00"
elif report=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) &&
        ! grep -Eq '^ *[EW]: ' <<<"$report"; then
    pass "metainfo is valid, with no warning"
else
    fail "metainfo: $report"
fi

# The licence, in Debian's machine-readable copyright format: the text of
# LICENSE from its permission notice on, each line indented by one space
# and an empty line written " .".
copyright=$root/usr/share/doc/tirel/copyright
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
if [ ! -f "$copyright" ]; then
    fail "usr/share/doc/tirel/copyright missing"
elif [ "$(head -n 1 "$copyright")" != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        ! grep -qx 'Upstream-Name: tirel' "$copyright" || ! grep -qx 'Files: \*' "$copyright" ||
        ! grep -qx "Copyright: $holders" "$copyright" || ! grep -qx 'License: MIT' "$copyright"; then
    fail "copyright lacks the format, Upstream-Name, Files: *, 'Copyright: $holders' or License: MIT"
elif ! diff <(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE") \
            <(sed -n '/^License: MIT$/,/^$/{/^License:/d;/^$/d;s/^ //;s/^\.$//;p}' "$copyright") >"$work/licence.diff"; then
    fail "the licence text in copyright differs from LICENSE:"
    cat "$work/licence.diff"
else
    pass "copyright carries the MIT licence of LICENSE"
fi

# A native package (its version has no Debian revision): one changelog,
# changelog.gz, in Debian's format, its latest entry the package's version.
changelog=$root/usr/share/doc/tirel/changelog.gz
if [ ! -f "$changelog" ]; then
    fail "usr/share/doc/tirel/changelog.gz missing"
elif ! entry=$(dpkg-parsechangelog -l "$changelog" 2>&1); then
    fail "changelog: $entry"
elif ! grep -qx "Version: $(dpkg-deb -f "$deb" Version)" <<<"$entry" || ! grep -qx 'Source: tirel' <<<"$entry"; then
    fail "the changelog's latest entry is not tirel $(dpkg-deb -f "$deb" Version): $entry"
else
    pass "changelog names version $(dpkg-deb -f "$deb" Version)"
fi

# lintian, Debian's own checks of a package: no error and no warning; its
# informational tags are shown.
lintian_ok=true
if command -v lintian >/dev/null; then
    if report=$(lintian --tag-display-limit 0 --display-info --fail-on error,warning "$deb" 2>&1); then
        pass "lintian: no error, no warning"
    else
        fail "lintian:"
    fi
    grep -v 'running with root privileges' <<<"$report"
else
    lintian_ok=false
fi

# The saver where XScreenSaver finds it: a link to the program in its
# folder of savers, and the description its settings dialog lists; the
# package suggests the host.
saver=$root/usr/libexec/xscreensaver/tirel
if [ -L "$saver" ] && [ "$(readlink -f "$saver")" = "$(readlink -f "$tirel")" ]; then
    pass "usr/libexec/xscreensaver/tirel links to usr/bin/tirel"
else
    fail "usr/libexec/xscreensaver/tirel: $(ls -l "$saver" 2>&1)"
fi
config=$root/usr/share/xscreensaver/config/tirel.xml
if [ ! -f "$config" ]; then
    fail "usr/share/xscreensaver/config/tirel.xml missing"
elif command -v xmllint >/dev/null &&
        ! report=$(xmllint --noout "$config" 2>&1); then
    fail "tirel.xml: $report"
elif ! grep -q '<screensaver name="tirel" _label="Tirel">' "$config" || ! grep -q '<command' "$config" ||
        ! grep -q '<_description>' "$config"; then
    fail "tirel.xml lacks the name, label, command or description"
else
    pass "XScreenSaver's description of the saver"
fi
suggests=$(dpkg-deb -f "$deb" Suggests)
if grep -qw xscreensaver <<<"$suggests"; then
    pass "the package suggests xscreensaver"
else
    fail "Suggests is '$suggests', without xscreensaver"
fi

# Dependencies: the package of every library the program links must be
# named, the Qt 6 libraries in any case.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One name a line: alternatives split, version constraints and
# architecture qualifiers stripped.
names=$(tr ',|' '\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/[[:space:]]//g' -e 's/:.*$//' -e '/^$/d' | sort -u)
for qt in libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -qx "$qt" <<<"$names" || fail "Depends does not name $qt"
done

owner() {
    local path=$1 candidate
    for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr${path}"; do
        dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 && return 0
    done
    return 1
}
for needed in $(readelf -d "$tirel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$tirel" | awk -v lib="$needed" '$1 == lib { print $3 }')
    pkg=$(owner "$path") || { fail "no installed package holds $needed ($path)"; continue; }
    grep -qx "$pkg" <<<"$names" || fail "$needed comes from $pkg, which Depends does not name"
done

# The frame and movie tools: in the package, running from it, with their
# manual pages, and the packages of the libraries they link (Qt SVG, WebP)
# named too.
for tool in tirel-frame tirel-movie; do
    binary=$root/usr/bin/$tool
    if [ ! -x "$binary" ]; then
        fail "usr/bin/$tool is not in the package"
        continue
    fi
    if out=$("$binary" --help 2>&1) && grep -q "^Usage: $tool" <<<"$out"; then
        pass "$tool --help"
    else
        fail "$tool --help: $out"
    fi
    page=$root/usr/share/man/man1/$tool.1.gz
    if [ ! -f "$page" ]; then
        fail "manual page of $tool missing"
    elif command -v groff >/dev/null && report=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) && [ -n "$report" ]; then
        fail "manual page of $tool: $report"
    else
        pass "manual page of $tool"
    fi
    for needed in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        path=$(ldd "$binary" | awk -v lib="$needed" '$1 == lib { print $3 }')
        pkg=$(owner "$path") || { fail "no installed package holds $needed ($path) of $tool"; continue; }
        grep -qx "$pkg" <<<"$names" || fail "$needed of $tool comes from $pkg, which Depends does not name"
    done
done
if out=$(cd "$work" && "$root/usr/bin/tirel-frame" --layers curve --size 64 --png frame.png --svg frame.svg 2>&1) &&
        file "$work/frame.png" | grep -q "PNG image data, 64 x 64," && grep -q "<svg" "$work/frame.svg"; then
    pass "the packaged tirel-frame writes a PNG and an SVG"
else
    fail "the packaged tirel-frame: $out"
fi

# Whether Debian's archive knows each name needs the package lists.
lists_ok=true
if ! apt-cache policy 2>/dev/null | grep -Eq '^ *-?[0-9]+ .* Packages$'; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "no package lists: running apt-get update"
        apt-get update -qq >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; lists_ok=false; }
    else
        lists_ok=false
    fi
fi
if $lists_ok; then
    for name in $names; do
        if apt-cache show "$name" >/dev/null 2>&1 && [ -n "$(apt-cache madison "$name")" ]; then
            pass "Debian knows $name"
        else
            fail "Depends names $name, which Debian's package lists do not have"
        fi
    done
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
if ! $lintian_ok; then
    skip "lintian is missing: the package was not checked by it; every other check passed"
fi
if ! $lists_ok; then
    skip "no apt package lists and apt-get update not possible (needs root): the names in Depends were not checked against Debian's archive; every other check passed"
fi
echo "all package checks passed"
