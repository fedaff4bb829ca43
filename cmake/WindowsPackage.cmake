# What a Windows user gets: a ZIP (Lotmend-<version>-win64.zip) holding lotmend.exe,
# lotmend-clean.exe and README.txt in one folder. `cmake --build <build> --target package`
# makes it.
include_guard(GLOBAL)

# README.txt as every Notepad reads it: UTF-8 with a byte-order mark (Notepad before Windows
# 10 1903 takes a file without one for the ANSI code page), and CR LF line ends.
set(readme ${PROJECT_SOURCE_DIR}/src/win32/README.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
file(READ ${readme} readme_text)
string(ASCII 239 187 191 utf8_bom)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package/README.txt CONTENT "${utf8_bom}${readme_text}"
     @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Lotmend)
set(CPACK_PACKAGE_FILE_NAME Lotmend-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
