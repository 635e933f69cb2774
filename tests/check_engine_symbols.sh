#!/usr/bin/env bash
# Fails (exit 1) when the archive refers to a window, renderer, texture,
# display, SDL2_gfx drawing, SDL2_ttf or SDL2_image function, and lists them.
#   check_engine_symbols.sh NM ARCHIVE
set -euo pipefail
nm_program=$1
archive=$2
window_symbols='^(SDL_[A-Za-z]*(Window|Render|Texture|Display|Screensaver|GL_|Vulkan|Metal)[A-Za-z_]*|SDL_CreateSoftwareRenderer|SDL_ShowMessageBox|SDL_ShowSimpleMessageBox|TTF_[A-Za-z_]*|IMG_[A-Za-z_]*|[a-zA-Z]+(RGBA|Color))$'
found=$("$nm_program" --undefined-only --format=just-symbols "$archive" | sort -u | grep -E "$window_symbols" || true)
if [ -n "$found" ]; then
    echo "$archive refers to window or drawing functions:"
    echo "$found"
    exit 1
fi
echo "$archive: no window or drawing functions"
