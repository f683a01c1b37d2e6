# ctest step: one fuzz target for SECONDS seconds. New inputs go to FOUND
# (in the build tree); the committed CORPUS is only read. Crash inputs are
# left beside FOUND as FOUND-crash-<hash> and fail the test.
file(MAKE_DIRECTORY ${FOUND})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -print_final_stats=1 -timeout=10
                        -rss_limit_mb=1024 -artifact_prefix=${FOUND}- ${FOUND} ${CORPUS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer found a failing input (see ${FOUND}-crash-*)")
endif()
