# For the configure-time tests of the build options (cmake -P scripts): every "OPTION=value"
# given must stop a real configure of the project with a message that names the option. Each one
# that does not is added to the list of failures in the variable named by out.
function(zentrova_expect_rejected out source_dir work_dir)
    set(failures "${${out}}")
    set(index 0)
    foreach(setting IN LISTS ARGN)
        string(REGEX MATCH "^[A-Z_]+" option "${setting}")
        string(LENGTH "${option}=" prefix)
        string(SUBSTRING "${setting}" ${prefix} -1 value)
        math(EXPR index "${index} + 1")
        execute_process(COMMAND ${CMAKE_COMMAND} -S ${source_dir} -B ${work_dir}/rejected-${index}
                                -DZENTROVA_BUILD_TESTS=OFF "-D${option}=${value}"
                        OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
        file(REMOVE_RECURSE ${work_dir}/rejected-${index})
        string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
        if(status EQUAL 0 OR NOT errors MATCHES "${option} must be")
            string(APPEND failures "  ${option}=\"${value}\" was not rejected by name: ${errors}\n")
        endif()
    endforeach()
    set(${out} "${failures}" PARENT_SCOPE)
endfunction()
