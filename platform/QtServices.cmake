# Qt window services: message box, busy pointer, windows.
target_sources(zentrova_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BusyPointer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BusyPointer.h
    ${CMAKE_CURRENT_LIST_DIR}/FixedToolWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FixedToolWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxStyle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageBoxStyle.h
    ${CMAKE_CURRENT_LIST_DIR}/QtMessageBoxService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtMessageBoxService.h
)
