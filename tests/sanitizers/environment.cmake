# Run-time options of AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer for the tests of a RAVELO_SANITIZE build. ctest includes this
# file while it reads the tests, so the options land in its own environment
# and every test, and every program a test starts, inherits them. Options
# already in the caller's environment come after ours and so win.

function(ravelo_sanitizer_options variable options)
    if(DEFINED ENV{${variable}})
        set(options "${options}:$ENV{${variable}}")
    endif()
    set(ENV{${variable}} "${options}")
endfunction()

# A report aborts the program: a sanitized ravelo-script must not end with
# one of its own exit statuses (1, 2, 3) after an error, and a test that only
# looks at the files a run left still sees it killed.
ravelo_sanitizer_options(ASAN_OPTIONS
    "abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
ravelo_sanitizer_options(UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1")
# What the libraries under the window keep is named in lsan.supp; every other
# leak fails the test.
ravelo_sanitizer_options(LSAN_OPTIONS
    "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
