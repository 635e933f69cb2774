#!/usr/bin/env bash
# Fails (exit 1) when a program names a shared library (NEEDED in its
# dynamic section) from which it takes no symbol, or a forbidden one, and
# lists them.
#   check_needed_libraries.sh READELF NM [--forbid PREFIX]... PROGRAM...
# A forbidden prefix such as "libcurl" matches libcurl.so.4; it applies to
# every program given.
set -euo pipefail
readelf_program=$1
nm_program=$2
shift 2
forbidden=()
while [ $# -gt 0 ] && [ "$1" = "--forbid" ]; do
    forbidden+=("$2")
    shift 2
done

symbols() {  # the dynamic symbol names nm lists with the given option, without versions
    "$nm_program" -D "$1" "$2" | awk '{print $NF}' | sed 's/@.*//' | sort -u
}

# Each library's exported names, listed once however many programs need it.
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT
exports() {  # file holding the defined dynamic symbols of the library at $1
    local file="$cache/$(echo "$1" | tr '/' '_')"
    [ -f "$file" ] || symbols --defined-only "$1" >"$file"
    echo "$file"
}

failed=0
for program in "$@"; do
    needed=$("$readelf_program" -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    # Where the loader finds each library, as "name path" lines; the loader
    # itself is listed by its path alone.
    resolved=$(LD_TRACE_LOADED_OBJECTS=1 "$program" |
        awk '$2 == "=>" && $3 ~ /^\// {print $1, $3} $1 ~ /^\// {n = split($1, part, "/"); print part[n], $1}')
    imports=$(symbols --undefined-only "$program")
    echo "$program needs:" $needed
    for library in $needed; do
        for prefix in "${forbidden[@]}"; do
            if [[ $library == "$prefix"* ]]; then
                echo "  forbidden: $library"
                failed=1
            fi
        done
        path=$(awk -v name="$library" '$1 == name {print $2; exit}' <<<"$resolved")
        if [ -z "$path" ]; then
            echo "  not found by the loader: $library"
            failed=1
            continue
        fi
        if [ -z "$(comm -12 <(echo "$imports") "$(exports "$path")")" ]; then
            echo "  unused: $library (the program calls none of its functions)"
            failed=1
        fi
    done
done
exit $failed
