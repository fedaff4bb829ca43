# A ja_JP.UTF-8 locale in the build folder, made with localedef from the C library's locale
# sources, for what must run in a Japanese locale whatever locales the machine has: run it
# with LOCPATH=${LOTMEND_LOCALE_DIR}. The target lotmend_japanese_locale makes it.
find_program(LOTMEND_LOCALEDEF localedef REQUIRED)
set(LOTMEND_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
set(japanese ${LOTMEND_LOCALE_DIR}/ja_JP.UTF-8)
# localedef reports warnings about the locale sources by its status; the files are written
# all the same.
add_custom_command(
  OUTPUT ${japanese}/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LOTMEND_LOCALE_DIR}
  COMMAND sh -c "\"$0\" -i ja_JP -f UTF-8 \"$1\" >/dev/null 2>&1; test -s \"$1/LC_CTYPE\""
    ${LOTMEND_LOCALEDEF} ${japanese}
  COMMENT "Making the ja_JP.UTF-8 locale"
  VERBATIM)
add_custom_target(lotmend_japanese_locale DEPENDS ${japanese}/LC_CTYPE)
