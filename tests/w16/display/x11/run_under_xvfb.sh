#!/bin/bash
# Runs a test program on an X server of its own. Usage: run_under_xvfb.sh PROGRAM [ARG...]
set -u
source "$(dirname "$0")/xvfb.sh"
start_xvfb
"$@"
