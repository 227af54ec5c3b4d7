# Sourced by the measuring scripts that run programs on a virtual X display
# of their own: the display, the wall clock and a process's CPU time.

# start_xvfb NAME WxH WORK: starts Xvfb with a screen of WxH on a free
# display number, which Xvfb picks itself and writes to a pipe in the
# folder WORK (its log goes there too); sets xvfb_pid and display. Ends the
# script, its message begun with NAME, when no display comes.
start_xvfb() {
    local name=$1 size=$2 work=$3
    rm -f "$work/displayfd"
    mkfifo "$work/displayfd"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display <"$work/displayfd" || { echo "$name: Xvfb did not start" >&2; exit 1; }
}

# The wall clock in microseconds.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# CPU time of all threads of a process in microseconds (schedstat counts
# nanoseconds on a CPU).
cpu_us() {
    local total=0 ns _
    for f in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$f" 2>/dev/null || continue
        total=$((total + ns / 1000))
    done
    echo "$total"
}
