# The price options of the build: accepted values become exact hundredths, anything else stops
# the configure with a message that names the option.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P PriceOptionsTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/RejectedOptions.cmake)
set(failures "")

# Accepted: the hundredths that reach the program.
foreach(case "0=0" "25=2500" "8.00=800" "19.95=1995" "6.25=625" "0.05=5" "7.5=750" "007.50=750"
             "999999999999999.99=99999999999999999")
    string(REPLACE "=" ";" pair "${case}")
    list(GET pair 0 value)
    list(GET pair 1 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -DVALUE=${value} -DSOURCE_DIR=${SOURCE_DIR}
                            -P ${CMAKE_CURRENT_LIST_DIR}/PriceOptionValue.cmake
                    OUTPUT_VARIABLE got ERROR_VARIABLE errors RESULT_VARIABLE status)
    string(STRIP "${got}" got)
    if(NOT status EQUAL 0 OR NOT got STREQUAL expected)
        string(APPEND failures "  ${value}: expected ${expected}, got \"${got}\" ${errors}\n")
    endif()
endforeach()

# Rejected by a real configure of the project, before anything else is looked for.
# Every kind of wrong value on one option, and the other two named as well.
set(rejected
    "ZENTROVA_UNIT_PRICE=8.875" "ZENTROVA_UNIT_PRICE=-1" "ZENTROVA_UNIT_PRICE=1e3"
    "ZENTROVA_UNIT_PRICE=1,000" "ZENTROVA_UNIT_PRICE=abc" "ZENTROVA_UNIT_PRICE=1."
    "ZENTROVA_UNIT_PRICE=.5" "ZENTROVA_UNIT_PRICE= 2" "ZENTROVA_UNIT_PRICE=" "ZENTROVA_UNIT_PRICE=$5"
    "ZENTROVA_UNIT_PRICE=1000000000000000" "ZENTROVA_SOURCE_CODE_PRICE=19.999"
    "ZENTROVA_SOURCE_CODE_PRICE=twenty" "ZENTROVA_SALES_TAX_PERCENT=8.875"
    "ZENTROVA_SALES_TAX_PERCENT=8%")
zentrova_expect_rejected(failures ${SOURCE_DIR} ${WORK_DIR} ${rejected})

# Configured with no price option, the program is the free form: nothing per copy, $25 for the
# source code and 8.00% tax, whatever options the build running this test was given; and every
# build text and price is the default the README's tables of build options give.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/defaults
                        -DZENTROVA_BUILD_TESTS=OFF
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
set(header ${WORK_DIR}/defaults/core/generated/BuildTextValues.h)
if(NOT status EQUAL 0 OR NOT EXISTS ${header})
    string(APPEND failures "  a configure without options failed: ${errors}\n")
else()
    file(STRINGS ${header} prices REGEX "^#define ZENTROVA_[A-Z_]+_(CENTS|HUNDREDTHS) ")
    set(free_form "#define ZENTROVA_UNIT_PRICE_CENTS 0"
                  "#define ZENTROVA_SOURCE_CODE_PRICE_CENTS 2500"
                  "#define ZENTROVA_SALES_TAX_PERCENT_HUNDREDTHS 800")
    if(NOT prices STREQUAL free_form)
        string(APPEND failures "  without options the prices are \"${prices}\"\n")
    endif()

    include(${SOURCE_DIR}/core/BuildPrices.cmake)
    file(STRINGS ${SOURCE_DIR}/README.md rows REGEX "^\\| `ZENTROVA_[A-Z0-9_]+` \\|")
    file(STRINGS ${header} defines REGEX "^#define ZENTROVA_")
    set(readme_defaults 0)
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^\\| `(ZENTROVA_[A-Z0-9_]+)` \\|.*\\| `([^`]*)` \\|$")
            continue()
        endif()
        set(option ${CMAKE_MATCH_1})
        set(readme_value "${CMAKE_MATCH_2}")
        if(option MATCHES "_(PRICE|PERCENT)$")
            set(${option} "${readme_value}")
            zentrova_hundredths(hundredths ${option})
            string(REGEX REPLACE "_PRICE$" "_PRICE_CENTS" name "${option}")
            string(REGEX REPLACE "_PERCENT$" "_PERCENT_HUNDREDTHS" name "${name}")
            set(expected "#define ${name} ${hundredths}")
        elseif(option MATCHES "^ZENTROVA_(PAYEE|SERVICE|COPYRIGHT)_")
            set(expected "#define ${option} \"${readme_value}\"")
        else()
            continue()  # a packaging option, not part of the edition
        endif()
        math(EXPR readme_defaults "${readme_defaults} + 1")
        list(FIND defines "${expected}" found)
        if(found EQUAL -1)
            string(APPEND failures
                   "  without options ${option} is not the README's default \"${readme_value}\"\n")
        endif()
    endforeach()
    if(NOT readme_defaults EQUAL 9)
        string(APPEND failures "  the README gives ${readme_defaults} of the 9 edition defaults\n")
    endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR}/defaults)

if(failures)
    message(FATAL_ERROR "Price options:\n${failures}")
endif()
