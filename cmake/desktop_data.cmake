# SPDX-License-Identifier: GPL-3.0-or-later
# What a desktop needs to show the window as the program's own: the desktop entry, the
# metainfo and the icons, all named after the one application id.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

configure_file(data/${ZEZIVER_APP_ID}.desktop.in ${ZEZIVER_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZEZIVER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The screenshots are the README's pictures, as the repository serves them.
set(ZEZIVER_RAW_URL https://raw.githubusercontent.com/zeziver/zeziver/main)
# The metainfo's description is the README's "What it is for", as the package's.
string(REPLACE "&" "&amp;" metainfo_description "${ZEZIVER_LONG_DESCRIPTION}")
string(REPLACE "<" "&lt;" metainfo_description "${metainfo_description}")
string(REPLACE ">" "&gt;" metainfo_description "${metainfo_description}")
configure_file(data/${ZEZIVER_APP_ID}.metainfo.xml.in ${ZEZIVER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZEZIVER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor PNGs, drawn from the SVG sources at build time: below 32 pixels the simpler mark,
# whose one-pixel shapes stay sharp where the full icon's letters would blur. The window takes
# the same PNGs as its bundled icon (window_icon resource).
set(icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256)
    if(size LESS 32)
        set(source ${PROJECT_SOURCE_DIR}/data/icons/${ZEZIVER_APP_ID}-small.svg)
    else()
        set(source ${PROJECT_SOURCE_DIR}/data/icons/${ZEZIVER_APP_ID}.svg)
    endif()
    set(png ${icon_folder}/hicolor/${size}x${size}/apps/${ZEZIVER_APP_ID}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}/hicolor/${size}x${size}/apps
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${source}
        DEPENDS ${source}
        COMMENT "Drawing the ${size} pixel icon")
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    list(APPEND icon_pngs ${png})
endforeach()
install(FILES data/icons/${ZEZIVER_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
qt_add_resources(zeziver_window window_icon PREFIX / BASE ${icon_folder} FILES ${icon_pngs})
