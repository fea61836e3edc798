# Print service over libcups. libcups is opened when the first document is printed, not linked:
# its headers come from the Cups package, the program's start-up stays free of it.
target_sources(zentrova_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CupsLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CupsLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/CupsPrintService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CupsPrintService.h
    ${CMAKE_CURRENT_LIST_DIR}/PrintService.h
)
target_include_directories(zentrova_platform
    PUBLIC $<TARGET_PROPERTY:Cups::Cups,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(zentrova_platform PRIVATE ${CMAKE_DL_LIBS})
