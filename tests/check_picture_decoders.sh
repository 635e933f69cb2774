#!/usr/bin/env bash
# Fails (exit 1) when an object of the archives other than the one named
# calls an SDL_image loader, and lists the calls: every picture is decoded
# by one function, which checks its header first, so none may bypass it.
#   check_picture_decoders.sh NM ALLOWED_OBJECT ARCHIVE...
set -euo pipefail
nm_program=$1
allowed=$2
shift 2
found=$("$nm_program" -A --undefined-only "$@" | grep -E ' U IMG_Load' | grep -v ":$allowed:" || true)
if [ -n "$found" ]; then
    echo "pictures decoded outside $allowed:"
    echo "$found"
    exit 1
fi
echo "pictures are decoded only in $allowed"
