# How the sanitizers report in every program built with them (the sanitize and fuzz presets):
# a leak or undefined behaviour ends the program with a stack trace and a non-zero status.
# Sourced by the scripts that run such programs.
# X and the audio libraries keep some allocations for the life of the process.
export LSAN_OPTIONS="suppressions=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../tests/lsan.supp"):print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
