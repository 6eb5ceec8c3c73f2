# Encodes SCRIPT, renders it with both surfaces in separate processes whose GL windows differ in
# size, and fails unless each surface's two pictures are byte for byte the same.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} encode ${SCRIPT} -o ${OUT}/drawing.track RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "encode failed: ${rc}")
endif()
foreach(surface cpu fetch)
    foreach(window 16x16 1024x768)
        execute_process(COMMAND ${TOOL} render ${OUT}/drawing.track -o ${OUT}/${surface}-${window}.png
                                --surface ${surface} --window ${window}
                        RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "render --surface ${surface} --window ${window} failed: ${rc}")
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${surface}-16x16.png ${OUT}/${surface}-1024x768.png
                    RESULT_VARIABLE differ)
    if(NOT differ EQUAL 0)
        message(FATAL_ERROR "the ${surface} surface drew different pictures in windows of 16x16 and 1024x768")
    endif()
endforeach()
