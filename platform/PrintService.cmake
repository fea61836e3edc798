# Print service over libcups.
target_sources(zentrova_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CupsPrintService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CupsPrintService.h
    ${CMAKE_CURRENT_LIST_DIR}/PrintService.h
)
