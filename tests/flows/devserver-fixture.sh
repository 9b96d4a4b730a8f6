#!/bin/sh
# The development server for the flows that talk to it, as a CTest fixture:
#   devserver-fixture.sh start FOLDER SERVER   a fresh FOLDER, the server on a free loopback port
#                                              with its data in FOLDER/data, the app's settings in
#                                              FOLDER/app-settings.json; returns once they exist
#   devserver-fixture.sh stop FOLDER           stops the server that start left running
# The server's output goes to FOLDER/server.log (a background process that kept CTest's pipes
# open would hold the test up until it ends).
set -eu
action=$1
folder=$2

# The server started from FOLDER, if it is still running; a recycled process id is not taken
# for it.
running_server() {
    [ -f "$folder/server.pid" ] || return 1
    pid=$(cat "$folder/server.pid")
    [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q zephyl-devserver
}

# Whether the child just started is still alive (not exited and left unreaped). Its command line
# is not yet the server's for a moment after the fork, so running_server cannot tell this; the
# id is this shell's own child, which is not recycled while it is unreaped.
child_alive() {
    [ -r "/proc/$1/stat" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat")" != Z ]
}

stop_server() {
    if running_server; then
        kill "$pid"
        for _ in $(seq 1 50); do
            [ -d "/proc/$pid" ] || break
            sleep 0.1
        done
    fi
    rm -f "$folder/server.pid"
}

case $action in
start)
    server=$3
    # A run that was interrupted may have left its server behind.
    stop_server
    rm -rf "$folder"
    # The server's log holds SMS codes and phone numbers: it is the user's alone, as the server's
    # own files are.
    umask 077
    mkdir -p "$folder"
    "$server" --listen 127.0.0.1:0 --data-dir "$folder/data" \
        --write-settings "$folder/app-settings.json" >"$folder/server.log" 2>&1 </dev/null &
    child=$!
    echo "$child" >"$folder/server.pid"
    # The first start makes two RSA-4096 key pairs; the settings appear once the port is bound.
    for _ in $(seq 1 1200); do
        [ -f "$folder/app-settings.json" ] && exit 0
        if ! child_alive "$child"; then
            echo "devserver-fixture: the development server stopped before it was ready:" >&2
            cat "$folder/server.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "devserver-fixture: the development server did not get ready in two minutes" >&2
    stop_server
    exit 1
    ;;
stop)
    stop_server
    ;;
*)
    echo "usage: devserver-fixture.sh start FOLDER SERVER | stop FOLDER" >&2
    exit 2
    ;;
esac
