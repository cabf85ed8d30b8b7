# What the tests that drive the real program on a virtual display share; sourced by them.

# Polls a condition every 0.1 s for at most $1 seconds: wait_for SECONDS COMMAND...
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq 1 $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The first visible window whose name matches the pattern $1, or nothing.
window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
