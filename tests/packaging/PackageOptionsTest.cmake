# The options naming who ships the package: a value that would make a broken control field,
# e-mail line, URL or AppStream id stops the configure with a message that names the option.
# Run as: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P PackageOptionsTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/RejectedOptions.cmake)
set(failures "")
set(rejected
    "ZENTROVA_VENDOR=" "ZENTROVA_VENDOR= Smith"
    "ZENTROVA_MAINTAINER_NAME=Anna <anna@example.org>" "ZENTROVA_MAINTAINER_NAME="
    "ZENTROVA_MAINTAINER_EMAIL=anna" "ZENTROVA_MAINTAINER_EMAIL=anna@"
    "ZENTROVA_MAINTAINER_EMAIL=anna smith@example.org" "ZENTROVA_MAINTAINER_EMAIL=anna@example"
    "ZENTROVA_HOMEPAGE=www.example.com" "ZENTROVA_HOMEPAGE=ftp://example.com/"
    "ZENTROVA_HOMEPAGE=https://example.com/order form" "ZENTROVA_HOMEPAGE=https://localhost/"
    "ZENTROVA_APPLICATION_ID=OrderForm" "ZENTROVA_APPLICATION_ID=org.1example.OrderForm"
    "ZENTROVA_APPLICATION_ID=org.example.Order Form" "ZENTROVA_APPLICATION_ID=org..OrderForm"
    "ZENTROVA_APPLICATION_ID=org.example.OrderForm.")
zentrova_expect_rejected(failures ${SOURCE_DIR} ${WORK_DIR} ${rejected})
if(failures)
    message(FATAL_ERROR "package options:\n${failures}")
endif()
