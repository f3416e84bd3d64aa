# Runs one fuzz target as its ctest does:
#   cmake -DFUZZER=PROGRAM -DRUNS=N -DSEEDS=DIR -DREGRESSIONS=DIR -DWORK=DIR
#         -DFAILURES=DIR -P run.cmake
# The inputs it finds go into an empty corpus of its own under WORK, made
# anew for each run, so that the seeds and the regressions in the source
# tree are only read and every run starts from the same inputs. An input
# that fails is kept in FAILURES, named after the target.
foreach(variable FUZZER RUNS SEEDS REGRESSIONS WORK FAILURES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run.cmake needs -D${variable}=...")
    endif()
endforeach()
get_filename_component(name ${FUZZER} NAME)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${FAILURES})
set(corpora ${WORK}/corpus)
foreach(folder ${SEEDS} ${REGRESSIONS})
    if(IS_DIRECTORY ${folder})
        list(APPEND corpora ${folder})
    endif()
endforeach()

# The sanitizers' options; those already in the caller's environment come
# after ours and so win.
foreach(pair "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "ASAN_OPTIONS=check_initialization_order=1:strict_init_order=1")
    string(REGEX MATCH "^[A-Z_]+" variable "${pair}")
    string(REGEX REPLACE "^[A-Z_]+=" "" options "${pair}")
    if(DEFINED ENV{${variable}})
        set(options "${options}:$ENV{${variable}}")
    endif()
    set(ENV{${variable}} "${options}")
endforeach()
# The same addresses in every run (setarch -R, util-linux): libFuzzer takes
# the values the program compares, pointers among them, into its
# mutations, so that with the addresses randomised two runs of one seed
# would try different inputs.
find_program(SETARCH setarch)
set(fixed_addresses)
if(SETARCH)
    execute_process(COMMAND ${SETARCH} -R true RESULT_VARIABLE works OUTPUT_QUIET ERROR_QUIET)
    if(works EQUAL 0)
        set(fixed_addresses ${SETARCH} -R)
    endif()
endif()
if(NOT fixed_addresses)
    message(WARNING "setarch -R cannot fix the addresses here: the inputs this run tries differ "
        "from run to run")
endif()
# -reload=0: the corpus is read once, whatever the machine's speed.
execute_process(COMMAND ${fixed_addresses} ${FUZZER} -runs=${RUNS} -seed=1 -max_len=4096 -reload=0
    -timeout=60 -print_final_stats=1 -artifact_prefix=${FAILURES}/${name}- ${corpora}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (${status}). The input it failed on is in "
        "${FAILURES}; once the fault is mended, keep it under tests/fuzz/regressions/")
endif()
