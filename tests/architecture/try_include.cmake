# Builds one include probe and checks that it compiles (allowed) or fails for want of the
# included header (refused).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_FOLDER} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECTED STREQUAL "allowed")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${INCLUDED} should compile here:\n${output}")
    endif()
elseif(status EQUAL 0)
    message(FATAL_ERROR "${INCLUDED} compiled where the architecture forbids it")
elseif(NOT output MATCHES "${INCLUDED}: No such file or directory")
    message(FATAL_ERROR "the probe failed for another reason than the include:\n${output}")
endif()
