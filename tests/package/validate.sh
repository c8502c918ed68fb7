#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator on a desktop file and fails when it fails or has anything to say beyond
# its all-clear. Skipped (77) where the validator is missing.
# validate.sh ALL_CLEAR_PATTERN TOOL ARGUMENT...
set -uo pipefail
all_clear=$1
shift
if ! command -v "$1" >/dev/null; then
    echo "SKIP: $1 is not installed (scripts/setup.sh installs it)"
    exit 77
fi
output=$("$@" 2>&1)
status=$?
echo "$output"
if [ $status -ne 0 ]; then
    echo "FAIL: $1 exited with $status"
    exit 1
fi
if grep -qv -- "$all_clear" <<<"$output"; then
    echo "FAIL: $1 has remarks"
    exit 1
fi
