# The options naming who ships the package: a value that would make a broken control field,
# e-mail line, URL or AppStream id stops the configure with a message that names the option.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P PackageOptionsTest.cmake
set(failures "")
set(rejected
    "ZENTROVA_VENDOR=" "ZENTROVA_VENDOR=Smith <Sons>" "ZENTROVA_VENDOR= Smith"
    "ZENTROVA_MAINTAINER_NAME=Anna <anna@example.org>" "ZENTROVA_MAINTAINER_NAME="
    "ZENTROVA_MAINTAINER_EMAIL=anna" "ZENTROVA_MAINTAINER_EMAIL=anna@"
    "ZENTROVA_MAINTAINER_EMAIL=anna smith@example.org" "ZENTROVA_MAINTAINER_EMAIL=anna@example"
    "ZENTROVA_HOMEPAGE=www.example.com" "ZENTROVA_HOMEPAGE=ftp://example.com/"
    "ZENTROVA_HOMEPAGE=https://example.com/order form" "ZENTROVA_HOMEPAGE=https://localhost/"
    "ZENTROVA_APPLICATION_ID=OrderForm" "ZENTROVA_APPLICATION_ID=org.1example.OrderForm"
    "ZENTROVA_APPLICATION_ID=org.example.Order Form" "ZENTROVA_APPLICATION_ID=org..OrderForm"
    "ZENTROVA_APPLICATION_ID=org.example.OrderForm.")
set(index 0)
foreach(setting IN LISTS rejected)
    string(REGEX MATCH "^[A-Z_]+" option "${setting}")
    string(LENGTH "${option}=" prefix)
    string(SUBSTRING "${setting}" ${prefix} -1 value)
    math(EXPR index "${index} + 1")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/rejected-${index}
                            -DZENTROVA_BUILD_TESTS=OFF "-D${option}=${value}"
                    OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
    file(REMOVE_RECURSE ${WORK_DIR}/rejected-${index})
    string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
    if(status EQUAL 0 OR NOT errors MATCHES "${option} must be")
        string(APPEND failures "  ${option}=\"${value}\" was not rejected by name: ${errors}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "package options:\n${failures}")
endif()
