# Sourced by the Windows tests that need a Wine prefix of their own, made
# afresh: fresh_prefix PREFIX ends any session still running in it, removes
# it and exports WINEPREFIX; end_prefix ends the session the test started.

fresh_prefix() {
    export WINEPREFIX=$1
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
    rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
}

end_prefix() {
    wineserver -k 2>/dev/null || true
}
