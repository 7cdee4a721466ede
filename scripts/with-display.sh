#!/bin/sh
# Runs a command with a display: the session's, else a virtual X server when
# one can be started (the 3D converter needs one to prefilter light maps).
if [ -n "$DISPLAY$WAYLAND_DISPLAY" ] || ! command -v xvfb-run >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a "$@"
