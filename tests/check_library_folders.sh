#!/usr/bin/env bash
# The folders show the libraries: every source file under engine/, toolkit/
# and app/ is in that library's CMake list (cmake/EngineSources.cmake,
# ToolkitSources.cmake, AppSources.cmake; the program's main in
# CMakeLists.txt counts for app/), and every listed file lies in its
# library's folder. Engine files include no toolkit or application header;
# toolkit files include no application header.
#
#   check_library_folders.sh ROOT        check the tree at ROOT
#   check_library_folders.sh --self-test check that each kind of fault is found
set -uo pipefail

check() {
    local root=$1 status=0 pair library list listed programs present
    for pair in engine:EngineSources toolkit:ToolkitSources app:AppSources; do
        library=${pair%%:*}
        list=$root/cmake/${pair#*:}.cmake
        listed=$(grep -o '${PROJECT_SOURCE_DIR}/[^ )]*' "$list" | sed 's#^${PROJECT_SOURCE_DIR}/##' | sort -u)
        programs=$(sed -n "s#^add_executable([A-Za-z0-9_]* \\($library/[^ )]*\\)).*#\\1#p" "$root/CMakeLists.txt")
        present=$(cd "$root" && find "$library" -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.cc' \) 2>/dev/null | sort)
        while read -r path; do
            [ -z "$path" ] && continue
            case $path in
                "$library"/*) ;;
                *) echo "$list lists $path, outside $library/"; status=1 ;;
            esac
            if [ ! -f "$root/$path" ]; then
                echo "$list lists $path, which does not exist"
                status=1
            fi
        done <<<"$listed"
        while read -r path; do
            [ -z "$path" ] && continue
            echo "$path is in $library/ but not in $list"
            status=1
        done < <(comm -13 <(printf '%s\n%s\n' "$listed" "$programs" | sed '/^$/d' | sort -u) <(echo "$present"))
    done
    local includes
    includes=$(cd "$root" && grep -rn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*(app)/' toolkit 2>/dev/null)
    if [ -n "$includes" ]; then
        echo "toolkit files include application headers:"
        echo "$includes"
        status=1
    fi
    includes=$(cd "$root" && grep -rn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*(toolkit|app)/' engine 2>/dev/null)
    if [ -n "$includes" ]; then
        echo "engine files include toolkit or application headers:"
        echo "$includes"
        status=1
    fi
    return $status
}

# A small tree that passes, then one fault at a time that must be found.
self_test() {
    local tree failures=0
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' RETURN
    mkdir -p "$tree/cmake" "$tree/engine/core" "$tree/toolkit/widgets" "$tree/app/shell"
    printf 'set(MARUVEL_ENGINE_SOURCES\n  ${PROJECT_SOURCE_DIR}/engine/core/Log.cpp\n)\n' >"$tree/cmake/EngineSources.cmake"
    printf 'set(MARUVEL_TOOLKIT_SOURCES\n  ${PROJECT_SOURCE_DIR}/toolkit/widgets/View.cpp\n)\n' >"$tree/cmake/ToolkitSources.cmake"
    printf 'set(MARUVEL_APP_SOURCES\n  ${PROJECT_SOURCE_DIR}/app/shell/Window.cpp\n)\n' >"$tree/cmake/AppSources.cmake"
    printf 'add_executable(maruvel app/shell/main.cpp)\n' >"$tree/CMakeLists.txt"
    printf '#include "engine/core/Log.h"\n' >"$tree/engine/core/Log.cpp"
    printf '#include "engine/core/Log.h"\n#include <SDL.h>\n' >"$tree/toolkit/widgets/View.cpp"
    printf '#include "toolkit/widgets/View.h"\n' >"$tree/app/shell/Window.cpp"
    printf 'int main() {}\n' >"$tree/app/shell/main.cpp"
    if ! check "$tree" >/dev/null; then
        echo "self-test: a sound tree was refused"
        check "$tree"
        return 1
    fi

    expect_fault() {  # name, expected text; the fault is in place
        local output
        if output=$(check "$tree"); then
            echo "self-test: not found: $1"
            failures=$((failures + 1))
        elif ! grep -qF -- "$2" <<<"$output"; then
            echo "self-test: $1 found without naming $2:"
            echo "$output"
            failures=$((failures + 1))
        fi
    }

    printf 'void stray() {}\n' >"$tree/engine/core/Stray.cpp"
    expect_fault "an engine file no list builds" "engine/core/Stray.cpp is in engine/"
    rm "$tree/engine/core/Stray.cpp"

    printf '  ${PROJECT_SOURCE_DIR}/toolkit/widgets/Gone.cpp\n' >>"$tree/cmake/ToolkitSources.cmake"
    expect_fault "a listed file that is missing" "toolkit/widgets/Gone.cpp, which does not exist"
    sed -i '/Gone.cpp/d' "$tree/cmake/ToolkitSources.cmake"

    printf '  ${PROJECT_SOURCE_DIR}/engine/core/Log.cpp\n' >>"$tree/cmake/AppSources.cmake"
    expect_fault "a file listed by another library" "lists engine/core/Log.cpp, outside app/"
    sed -i '/Log.cpp/d' "$tree/cmake/AppSources.cmake"

    mkdir -p "$tree/app/canvas"
    printf 'void view() {}\n' >"$tree/app/canvas/Canvas.cpp"
    expect_fault "an application file no list builds" "app/canvas/Canvas.cpp is in app/"
    rm "$tree/app/canvas/Canvas.cpp"

    printf '#include "app/shell/Window.h"\n' >>"$tree/toolkit/widgets/View.cpp"
    expect_fault "a toolkit file that includes an application header" "toolkit/widgets/View.cpp:3"
    sed -i '/app\/shell/d' "$tree/toolkit/widgets/View.cpp"

    printf '  #  include "../../toolkit/widgets/View.h"\n' >>"$tree/engine/core/Log.cpp"
    expect_fault "an engine file that includes a toolkit header" "engine/core/Log.cpp:2"
    sed -i '/toolkit/d' "$tree/engine/core/Log.cpp"

    if ! check "$tree" >/dev/null; then
        echo "self-test: the tree did not return to sound"
        failures=$((failures + 1))
    fi
    [ $failures -eq 0 ]
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
else
    check "${1:?usage: check_library_folders.sh ROOT | --self-test}"
fi
