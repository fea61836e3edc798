# A price or rate option as a whole number of hundredths ("19.95" gives 1995), or a configure
# error that names the option. Below 10^15, so that every figure is exact in 64 bits.
function(zentrova_hundredths out option)
    set(value "${${option}}")
    if(NOT value MATCHES "^([0-9]+)(\\.([0-9][0-9]?))?$")
        message(FATAL_ERROR "${option} must be a non-negative decimal number with at most two "
                            "decimal places, such as 19.95, 25 or 6.25; got \"${value}\"")
    endif()
    set(fraction "${CMAKE_MATCH_3}00")
    string(SUBSTRING "${fraction}" 0 2 fraction)
    string(REGEX REPLACE "^0+" "" whole "${CMAKE_MATCH_1}")
    string(LENGTH "${whole}" whole_digits)
    if(whole_digits GREATER 15)
        message(FATAL_ERROR "${option} must be below 1000000000000000; got \"${value}\"")
    endif()
    string(REGEX REPLACE "^0+(.)" "\\1" hundredths "${whole}${fraction}")
    set(${out} "${hundredths}" PARENT_SCOPE)
endfunction()
