#!/usr/bin/env bash
# Builds the Windows package of a cross-built tree with CPack (a ZIP file)
# and checks what a user gets: tirel.scr and the text on installing it,
# nothing else; a stripped 64-bit Windows GUI program that needs no DLL
# beyond the system's own, with its version record, manifest and icon
# inside; and, where a Windows program can run (Wine), one that ends at
# once with status 0 on "/c".
#
# Usage: test_zip.sh BUILD_DIR CPACK OBJDUMP [EMULATOR...]
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -uo pipefail

build=${1:?usage: test_zip.sh BUILD_DIR CPACK OBJDUMP [EMULATOR...]}
cpack=${2:?}
objdump=${3:?}
shift 3
emulator=("$@")

skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in "$cpack" "$objdump" strings grep; do
    command -v "$tool" >/dev/null || skip "$tool is missing"
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tirel-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The package. CPack first brings the build up to date.
if ! "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G ZIP"
    exit 1
fi
zip=$work/pkg/tirel-1.00-win64.zip
[ -f "$zip" ] || { ls "$work/pkg"; echo "FAIL: no tirel-1.00-win64.zip"; exit 1; }
pass "built $(basename "$zip"), $(stat -c %s "$zip") bytes"

mkdir "$work/root"
(cd "$work/root" && cmake -E tar xf "$zip") || { echo "FAIL: cannot unpack the zip"; exit 1; }
contents=$(cd "$work/root" && find . -type f | sort | tr '\n' ' ')
if [ "$contents" = "./tirel-1.00-win64/INSTALL.txt ./tirel-1.00-win64/tirel.scr " ]; then
    pass "the zip holds tirel.scr and INSTALL.txt"
else
    fail "the zip holds: $contents"
fi
scr=$work/root/tirel-1.00-win64/tirel.scr
install=$work/root/tirel-1.00-win64/INSTALL.txt
[ -f "$scr" ] || { echo "FAIL: no tirel.scr"; exit 1; }
echo "tirel.scr: $(stat -c %s "$scr") bytes"

# The program: a 64-bit GUI executable, stripped.
headers=$("$objdump" -p "$scr")
if grep -q 'file format pei-x86-64' <<<"$headers" && grep -q '^Subsystem.*(Windows GUI)' <<<"$headers"; then
    pass "a 64-bit Windows GUI program"
else
    fail "not a 64-bit Windows GUI program: $(grep -E 'file format|^Subsystem' <<<"$headers")"
fi
if "$objdump" -h "$scr" | grep -q '\.debug'; then
    fail "tirel.scr carries debugging sections"
else
    pass "stripped"
fi

# Only DLLs that every Windows has: the program is one file that stands
# alone (no C++ runtime, no threads library beside it).
system_dlls=" KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll ADVAPI32.dll "
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '\n' ' ')
echo "imports: $dlls"
foreign=
for dll in $dlls; do
    [[ $system_dlls == *" $dll "* ]] || foreign+=" $dll"
done
if [ -z "$dlls" ]; then
    fail "no imported DLL found in the headers"
elif [ -n "$foreign" ]; then
    fail "imports DLLs that are not the system's:$foreign"
else
    pass "imports only system DLLs"
fi

# The resources: the version record (UTF-16 strings), the manifest (UTF-8)
# and the icon (its 256-pixel picture, a PNG image's header).
wide=$(strings -e l "$scr")
copyright=$(grep -m1 '^Copyright ' "$(dirname "$0")/../../LICENSE")
for text in "scrsave:prjTirel20mei98" "1.00" "tirel.scr" "ProductName" "FileVersion" "ProductVersion" \
        "LegalCopyright" "$copyright"; do
    if grep -qxF "$text" <<<"$wide"; then
        pass "version record: $text"
    else
        fail "version record lacks $text"
    fi
done
narrow=$(strings "$scr")
for text in "PerMonitorV2" "Microsoft.Windows.Common-Controls" 'level="asInvoker"'; do
    if grep -qF "$text" <<<"$narrow"; then
        pass "manifest: $text"
    else
        fail "manifest lacks $text"
    fi
done
if LC_ALL=C grep -qaP 'IHDR\x00\x00\x01\x00\x00\x00\x01\x00\x08\x06' "$scr"; then
    pass "the icon's 256-pixel picture, a PNG image"
else
    fail "no 256-pixel PNG icon picture"
fi

# How to install it, for Notepad: CRLF line ends.
if [ -f "$install" ] && grep -q 'Install' "$install" && grep -q 'C:\\Windows\\System32' "$install" &&
        grep -q 'Settings: also starts the whole program' "$install" &&
        [ "$(grep -c $'\r$' "$install")" -eq "$(wc -l <"$install")" ]; then
    pass "INSTALL.txt"
else
    fail "INSTALL.txt missing, without its steps, or not in CRLF lines"
fi

# The unpacked program runs: "/c" ends at once with status 0, silently.
if [ ${#emulator[@]} -gt 0 ] || [ "$(uname -s)" != Linux ]; then
    out=$("${emulator[@]}" "$scr" /c 2>&1)
    status=$?
    if [ $status -eq 0 ] && [ -z "$out" ]; then
        pass "tirel.scr /c ends at once with status 0"
    else
        fail "tirel.scr /c: status $status, output: $out"
    fi
fi

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
