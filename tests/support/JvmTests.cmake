# What the tests that run in a real JVM (label jni) share: a probe library of the core, the test
# classes compiled against the desktop host's, and one test a main class, run with -Xcheck:jni
# by RunJvm.cmake.
include_guard(DIRECTORY)
find_package(Java 17 COMPONENTS Runtime Development REQUIRED)

# quill_add_jni_probe(TARGET SOURCE...): the whole core plus the sources as a shared library
# beside libgame.so, exporting the JNI entry points and nothing else. Every probe carries the
# test's frame clock (jni/FrameClock.cpp).
function(quill_add_jni_probe target)
    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
    file(WRITE ${exports} "{\n  global: JNI_OnLoad; Java_*;\n  local: *;\n};\n")
    add_library(${target} SHARED ${ARGN} ${CMAKE_SOURCE_DIR}/tests/support/jni/FrameClock.cpp)
    quill_link_whole_core(${target})
    target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}")
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# quill_add_jvm_test_classes(TARGET JAVA_DIR CLASSES_VAR [NEEDS target...]): compiles the test
# classes in JAVA_DIR and the shared ones of tests/support/java (Check, HostDriver) against the
# host's (every warning an error) into a folder of this directory, whose path goes to
# CLASSES_VAR; TARGET is built after the libraries it NEEDS.
function(quill_add_jvm_test_classes target java_dir classes_var)
    cmake_parse_arguments(ARG "" "" "NEEDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${java_dir}/*.java
        ${CMAKE_SOURCE_DIR}/tests/support/java/com/brenk/quill/test/*.java)
    set(classes ${CMAKE_CURRENT_BINARY_DIR}/classes)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/classes.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
        COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -cp ${CMAKE_BINARY_DIR}/host/classes
                -d ${classes} ${sources}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources} ${CMAKE_BINARY_DIR}/host/classes.stamp
        COMMENT "Compiling the JVM tests of ${target}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${stamp})
    add_dependencies(${target} host_classes ${ARG_NEEDS})
    set(${classes_var} ${classes} PARENT_SCOPE)
endfunction()

# quill_add_jvm_test(NAME MAIN class CLASSES folder [JVM_OPTIONS option...]): runs the main
# class with the host's classes and the test classes, the libraries of the build, the host's
# fixtures and the word databases, in a folder of its own (runs/NAME of this directory) with the
# device's data folder inside it. The time-out only ends a test that hangs: a screen test at the
# largest window takes two minutes on two loaded cores.
function(quill_add_jvm_test name)
    cmake_parse_arguments(ARG "" "MAIN;CLASSES" "JVM_OPTIONS" ${ARGN})
    # Two runs of one turn at different window sizes must not find each other's saves.
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/runs/${name})
    file(MAKE_DIRECTORY ${folder})
    add_test(NAME ${name} WORKING_DIRECTORY ${folder}
        COMMAND ${CMAKE_COMMAND}
            -DJAVA=${Java_JAVA_EXECUTABLE}
            "-DJVM_OPTIONS=${ARG_JVM_OPTIONS}"
            -DCLASSPATH=${CMAKE_BINARY_DIR}/host/classes:${ARG_CLASSES}
            -DLIBRARY_DIR=${CMAKE_BINARY_DIR}/lib
            -DFIXTURES=${CMAKE_SOURCE_DIR}/host/fixtures
            -DWORDS=${QUILL_WORDS_DIR}
            -DDATA=${folder}/data
            -DMAIN=${ARG_MAIN}
            -P ${CMAKE_SOURCE_DIR}/tests/jni/RunJvm.cmake)
    set_tests_properties(${name} PROPERTIES LABELS jni TIMEOUT 600)
endfunction()
