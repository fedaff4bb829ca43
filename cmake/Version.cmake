# The one version of the product (the top project's), in the forms its programs need:
# lotmend_version gives Version.h (LOTMEND_VERSION, the text built into programs), and
# lotmend_add_version_resource(<target>) gives a Windows program its version resource.
include_guard(GLOBAL)

if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "The project version must be four numbers (the file version of Windows programs)")
endif()

set(LOTMEND_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/src/version/Version.h.in ${LOTMEND_GENERATED_DIR}/Version.h @ONLY)
add_library(lotmend_version INTERFACE)
target_include_directories(lotmend_version INTERFACE ${LOTMEND_GENERATED_DIR})

if(WIN32)
  enable_language(RC)
  configure_file(${PROJECT_SOURCE_DIR}/src/version/Version.rc.in
                 ${LOTMEND_GENERATED_DIR}/Version.rc @ONLY)
endif()

# Gives a Windows program the version resource; elsewhere does nothing.
function(lotmend_add_version_resource target)
  if(WIN32)
    target_sources(${target} PRIVATE ${LOTMEND_GENERATED_DIR}/Version.rc)
  endif()
endfunction()
