# Prints the hundredths that the build makes of VALUE as a price option.
include(${SOURCE_DIR}/core/BuildPrices.cmake)
set(ZENTROVA_UNIT_PRICE "${VALUE}")
zentrova_hundredths(hundredths ZENTROVA_UNIT_PRICE)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${hundredths}")
