# Read by cpack when it builds the Debian package (CPACK_PROJECT_CONFIG_FILE): the Depends that
# dpkg-shlibdeps cannot find in the program's links, found in the same way on the machine that
# builds the package, so that the package of each Debian release names that release's packages
# (Debian 13 renamed libcups2 to libcups2t64 in its 64-bit time_t transition).
#   CPACK_ZENTROVA_OPENED_FILES   files the program opens by name, not through a link: each
#                                 adds the package that holds it here
#   CPACK_ZENTROVA_OPENED_LIBRARY the one among them that is a shared library: its package comes
#                                 with the least version that its shlibs file asks for
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(opened_depends "")
foreach(file IN LISTS CPACK_ZENTROVA_OPENED_FILES)
    # "libcups2t64:amd64: /usr/lib/x86_64-linux-gnu/libcups.so.2"
    execute_process(COMMAND dpkg-query -S ${file} RESULT_VARIABLE failed
                    OUTPUT_VARIABLE owner ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed OR NOT owner MATCHES "^([^:, ]+)")
        message(FATAL_ERROR "No Debian package holds ${file}, which the program opens: ${error}")
    endif()
    set(package ${CMAKE_MATCH_1})
    set(dependency ${package})
    if(file STREQUAL CPACK_ZENTROVA_OPENED_LIBRARY)
        # A shlibs line "libcups 2 libcups2t64 (>= 2.4.10)" names the dependency on the library
        # libcups.so.2, as dpkg-shlibdeps would write it for a linked one.
        get_filename_component(soname ${file} NAME)
        string(REGEX REPLACE "^(.+)\\.so\\.(.+)$" "\\1 \\2" shlibs_key ${soname})
        execute_process(COMMAND dpkg-query --control-show ${package} shlibs
                        OUTPUT_VARIABLE shlibs ERROR_QUIET)
        string(REGEX MATCH "(^|\n)${shlibs_key} ([^\n]+)" line "${shlibs}")
        if(NOT line)
            message(FATAL_ERROR "The shlibs file of ${package} does not name ${soname}")
        endif()
        set(dependency ${CMAKE_MATCH_2})
    endif()
    list(APPEND opened_depends "${dependency}")
endforeach()
list(REMOVE_DUPLICATES opened_depends)
list(JOIN opened_depends ", " opened_depends)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS} ${opened_depends})
