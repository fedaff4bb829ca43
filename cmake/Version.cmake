# The one version of the product (the top project's) and the publisher's notice, as the
# programs are built with them: lotmend_version gives Version.h (LOTMEND_VERSION, the text
# built into programs, and LOTMEND_COPYRIGHT). The Windows programs' version resource comes
# from WindowsResources.cmake.
include_guard(GLOBAL)

if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "The project version must be four numbers (the file version of Windows programs)")
endif()

set(LOTMEND_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/version/Version.h.in ${LOTMEND_GENERATED_DIR}/Version.h @ONLY)
add_library(lotmend_version INTERFACE)
target_include_directories(lotmend_version INTERFACE ${LOTMEND_GENERATED_DIR})
