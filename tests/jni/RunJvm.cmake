# Runs one JVM test with -Xcheck:jni. It fails on a non-zero exit and on any JNI warning or
# fatal error of the checked JNI, which writes some to standard error and others (local
# reference capacity) to standard output. DATA is the device's data folder, emptied first so that
# no file of an earlier run (an interrupted drawing's save) reaches this one.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
    COMMAND ${JAVA} -Xcheck:jni ${JVM_OPTIONS} -Djava.library.path=${LIBRARY_DIR} -Dquill.fixtures=${FIXTURES} -Dquill.words=${WORDS}
            -Dquill.data=${DATA}
            -cp ${CLASSPATH} ${MAIN}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}")
if(errors)
    message("standard error:\n${errors}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${MAIN} exited with ${status}")
endif()
if(errors MATCHES "WARNING|FATAL ERROR" OR output MATCHES "WARNING|FATAL ERROR")
    message(FATAL_ERROR "${MAIN}: the checked JNI reported a problem")
endif()
