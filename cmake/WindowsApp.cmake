# The window's Windows build: a GUI program with the version resource, deployed with its Qt
# libraries and packed as a ZIP. The app's CMakeLists includes this file and calls
# lotmend_windows_app(<target>) after creating the target; elsewhere the call does nothing.
#
# Built on Windows with Qt 6 (MSVC or MinGW):
#   cmake -S . -B build -DCMAKE_PREFIX_PATH=C:/Qt/6.x/<kit> && cmake --build build --config Release
#   cmake --build build --target package --config Release      -> Lotmend-<version>-win64.zip
include_guard(GLOBAL)

function(lotmend_windows_app target)
  if(NOT WIN32)
    return()
  endif()
  # No console window; the version that the footer shows comes from this resource.
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  lotmend_add_version_resource(${target})

  # The app's own install rule puts the program in bin/. Copies the Qt libraries and plugins the program needs beside it (windeployqt).
  qt_generate_deploy_app_script(TARGET ${target} OUTPUT_SCRIPT deploy_script
                                NO_UNSUPPORTED_PLATFORM_ERROR)
  install(SCRIPT ${deploy_script})

  # Name and version come from the project.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  include(CPack)
endfunction()
