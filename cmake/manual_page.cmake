# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages as Debian ships them: configured with the project's texts, then compressed with
# gzip -9n (no name, no time stamp, so every build makes the same bytes).
find_program(GZIP_PROGRAM gzip REQUIRED)

# Configures data/NAME.1.in into the current build folder and installs NAME.1.gz in section 1.
function(zeziver_manual_page name)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
    configure_file(${PROJECT_SOURCE_DIR}/data/${name}.1.in ${page} @ONLY)
    add_custom_command(
        OUTPUT ${page}.gz
        COMMAND ${GZIP_PROGRAM} -9nkf ${page}
        DEPENDS ${page}
        COMMENT "Compressing the manual page ${name}.1")
    add_custom_target(${name}_manual_page ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
