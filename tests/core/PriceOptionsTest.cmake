# The price options of the build: accepted values become exact hundredths, anything else stops
# the configure with a message that names the option.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P PriceOptionsTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/RejectedOptions.cmake)
include(${SOURCE_DIR}/core/BuildPrices.cmake)
set(failures "")

# Accepted: the hundredths that reach the program (a value refused stops the test, naming it).
foreach(case "0=0" "25=2500" "8.00=800" "19.95=1995" "6.25=625" "0.05=5" "7.5=750" "007.50=750"
             "999999999999999.99=99999999999999999")
    string(REPLACE "=" ";" pair "${case}")
    list(GET pair 0 ZENTROVA_UNIT_PRICE)
    list(GET pair 1 expected)
    zentrova_hundredths(got ZENTROVA_UNIT_PRICE)
    if(NOT got STREQUAL expected)
        string(APPEND failures "  ${ZENTROVA_UNIT_PRICE}: expected ${expected}, got \"${got}\"\n")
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

# Configured with no option, the program is the free form: nothing per copy, $25 for the source
# code and 8.00% tax, whatever options the build running this test was given; and every build
# option's default is the one the README's tables of build options give.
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
    # "| `ZENTROVA_UNIT_PRICE` | ... | `0` |" and "ZENTROVA_UNIT_PRICE:STRING=0", as NAME=VALUE.
    file(STRINGS ${SOURCE_DIR}/README.md readme REGEX "^\\| `ZENTROVA_[A-Z0-9_]+` \\|.*\\| `[^`]*` \\|$")
    list(TRANSFORM readme REPLACE "^\\| `([A-Z0-9_]+)` \\|.*\\| `([^`]*)` \\|$" "\\1=\\2")
    file(STRINGS ${WORK_DIR}/defaults/CMakeCache.txt options REGEX "^ZENTROVA_[A-Z0-9_]+:STRING=")
    list(TRANSFORM options REPLACE ":STRING=" "=")
    list(SORT readme)
    list(SORT options)
    if(NOT "${options}" STREQUAL "${readme}")
        string(APPEND failures "  without options the build options are\n    ${options}\n"
                               "  and the README's defaults\n    ${readme}\n")
    endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR}/defaults)

if(failures)
    message(FATAL_ERROR "Price options:\n${failures}")
endif()
