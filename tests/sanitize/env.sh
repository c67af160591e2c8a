# Sourced by `scripts/test --sanitize`: how the sanitizers of the build in build/sanitize report.
# Every finding ends the program that made it with a non-zero status, so its test fails; the
# report goes to the test's output.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# detect_leaks: LeakSanitizer runs at exit. Stacks are unwound without frame pointers, since Qt
# and the system libraries are built without them and a leak's stack must show where it began.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=0:fast_unwind_on_malloc=0:malloc_context_size=40"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0:report_objects=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
