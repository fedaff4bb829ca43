# What a Windows user gets: a ZIP (Lotmend-<version>-win64.zip) holding lotmend.exe,
# lotmend-clean.exe and README.txt in one folder. `cmake --build <build> --target package`
# makes it.
include_guard(GLOBAL)

configure_file(${PROJECT_SOURCE_DIR}/src/win32/README.txt
               ${CMAKE_BINARY_DIR}/package/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Lotmend)
set(CPACK_PACKAGE_FILE_NAME Lotmend-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
