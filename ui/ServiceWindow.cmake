# The service information window and the one object that opens, hides and closes it.
target_sources(zentrova_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ServiceInfoText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceInfoText.h
    ${CMAKE_CURRENT_LIST_DIR}/ServiceInfoWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceInfoWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/ServiceWindowHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServiceWindowHost.h
)
