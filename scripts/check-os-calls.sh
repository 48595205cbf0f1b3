#!/usr/bin/env bash
# Fails when the game, the machine or what the front ends share (their key and picture folders,
# the run's output files and the shared code at the top of src/frontend/) call the operating
# system. Their libraries are plain computation: files, signals, clocks, the environment,
# threads, standard error and starting programs belong to src/frontend/system/'s primitives,
# to each front end's own folder, to src/media/ and to src/main/. What a library
# calls is what it leaves undefined, so this reads the symbols of the built libraries rather
# than the sources: a call through an inline standard-library function shows too. Of the C
# library, only the memory, string, number and character functions named below may be called;
# of the C++ library, anything but its clocks, streams, files, threads and the environment.
# Usage: scripts/check-os-calls.sh [BUILD] (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
libraries=(board opponent solver raster machine view game keys picture files frontend)

# C functions that touch nothing outside the process (bcmp and exp2 as clang's optimiser writes
# a comparison of memory and a power of two).
allowed_c='^(bcmp|memchr|memcmp|memcpy|memmove|memset|strchr|strcmp|strlen|strncmp|strtod|strtol|strtoll|strtoul|snprintf|vsnprintf|toupper|tolower|isalpha|isdigit|isspace|abs|lround|lrint|round|floor|ceil|fabs|fmod|pow|sqrt|exp|exp2|log|sin|cos|atan2)$'
# The C++ runtime: exceptions, unwinding, allocation, type information, and the compiler's
# helpers for what the target has no instruction for (a count of bits, MinGW's probe of a large
# stack frame), and the linker's table of a library's addresses.
runtime='^(_GLOBAL_OFFSET_TABLE_$|__popcount|___chkstk_ms|_Unwind_|__cxa_|__gxx_|__dso_handle|_ZTV|_ZTI|_ZTS|_Znw|_Znaj|_Znam|_Zdl|_Zda|_ZNSt|_ZSt|_ZNKSt|__stack_chk_fail)'
# Of the C++ library: clocks, streams and their buffers, files, threads, the environment.
forbidden_cxx='chrono|this_thread|thread|filesystem|basic_(i|o)?fstream|basic_filebuf|cin|cout|cerr|clog|getenv|random_device|system_error'

failures=0
for name in "${libraries[@]}"; do
    library=$build/libttt3d_$name.a
    if [ ! -r "$library" ]; then
        echo "check-os-calls: cannot read $library; build that tree first" >&2
        exit 2
    fi
    while IFS= read -r symbol; do
        # MinGW calls a DLL's function through __imp_NAME and has C99 forms of its own,
        # __mingw_NAME: the same functions as NAME.
        symbol=${symbol#__imp_}
        symbol=${symbol#__mingw_}
        case $symbol in
        _ZN5ttt3d* | _ZNK5ttt3d* | _ZTVN5ttt3d* | _ZTIN5ttt3d* | _ZTSN5ttt3d*) continue ;;
        esac
        if [[ $symbol =~ $runtime ]]; then
            demangled=$(c++filt "$symbol")
            [[ $demangled =~ std::($forbidden_cxx) ]] || continue
        elif [[ $symbol =~ $allowed_c ]]; then
            continue
        fi
        echo "check-os-calls: libttt3d_$name.a calls $(c++filt "$symbol"); plain computation" \
            "reaches the outside only through Host or src/frontend/system/" >&2
        failures=$((failures + 1))
    done < <(nm -u --format=just-symbols "$library" | sort -u)
done
[ "$failures" -eq 0 ]
