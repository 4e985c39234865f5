# What `cmake --install` and the Debian package carry: the four programs, the
# game data they read at run time, and the desktop's view of the game
# (desktop entries, icons, metainfo, manual pages, licence and changelog).
set(PLORRIX_APP_ID "games.plorrix.Plorrix")
set(PLORRIX_EDITOR_APP_ID "games.plorrix.PlorrixEditor")
set(PLORRIX_RELEASE_DATE "2026-12-31")
set(PLORRIX_RELEASE_DATE_RFC2822 "Thu, 31 Dec 2026 12:00:00 +0000")
set(PLORRIX_MAINTAINER "Plorrix developers <support@plorrix.example.com>")
set(PLORRIX_DEB_RELEASE 1)
set(PLORRIX_DEB_VERSION "${PROJECT_VERSION}-${PLORRIX_DEB_RELEASE}")
set(PLORRIX_DATA_DEST ${CMAKE_INSTALL_DATADIR}/plorrix)
set(PLORRIX_DOC_DEST ${CMAKE_INSTALL_DATADIR}/doc/plorrix)
set(PLORRIX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(PLORRIX_DESKTOP_OUT ${PROJECT_BINARY_DIR}/desktop)

foreach(program plorrix plorrix-sim plorrix-levels plorrix-editor)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
# The editor's built-in block-set templates are resources/BaseSpawnData, read
# from the same folder. Notes for people (*.md) stay in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${PLORRIX_DATA_DEST} PATTERN "*.md" EXCLUDE)

# Names and descriptions in every language come from the game's own string table.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings.json)
file(READ ${PROJECT_SOURCE_DIR}/assets/strings.json plorrix_strings)
string(JSON plorrix_string_count LENGTH "${plorrix_strings}" stringList)
math(EXPR plorrix_last "${plorrix_string_count} - 1")
set(plorrix_wanted title:NAME app_comment:COMMENT editor_title:EDITOR_NAME editor_comment:EDITOR_COMMENT
    app_description_1:DESCRIPTION_1 app_description_2:DESCRIPTION_2)
foreach(i RANGE ${plorrix_last})
  string(JSON tag GET "${plorrix_strings}" stringList ${i} ID)
  foreach(pair IN LISTS plorrix_wanted)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 wantedTag)
    list(GET pair 1 name)
    if(tag STREQUAL wantedTag)
      foreach(lang En Ko Ja)
        string(JSON text GET "${plorrix_strings}" stringList ${i} ${lang})
        string(TOUPPER ${lang} LANG)
        # Markup-safe for the metainfo; the desktop entries hold no such characters.
        string(REPLACE "&" "&amp;" text "${text}")
        string(REPLACE "<" "&lt;" text "${text}")
        set(PLORRIX_${name}_${LANG} "${text}")
      endforeach()
    endif()
  endforeach()
endforeach()
foreach(name NAME COMMENT EDITOR_NAME EDITOR_COMMENT DESCRIPTION_1 DESCRIPTION_2)
  if(NOT DEFINED PLORRIX_${name}_EN)
    message(FATAL_ERROR "assets/strings.json lacks the text of the desktop entry or metainfo (${name})")
  endif()
endforeach()
configure_file(${PLORRIX_PACKAGING}/game.desktop.in ${PLORRIX_DESKTOP_OUT}/${PLORRIX_APP_ID}.desktop @ONLY)
configure_file(${PLORRIX_PACKAGING}/editor.desktop.in ${PLORRIX_DESKTOP_OUT}/${PLORRIX_EDITOR_APP_ID}.desktop @ONLY)
configure_file(${PLORRIX_PACKAGING}/metainfo.xml.in ${PLORRIX_DESKTOP_OUT}/${PLORRIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PLORRIX_DESKTOP_OUT}/${PLORRIX_APP_ID}.desktop ${PLORRIX_DESKTOP_OUT}/${PLORRIX_EDITOR_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PLORRIX_DESKTOP_OUT}/${PLORRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: the game's own app_icon sprite (tools/art/make_sprites.py) as the
# scalable icon, and rasterised by librsvg at every size the desktop asks for.
set(PLORRIX_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/sprites/app_icon.svg)
set(PLORRIX_ICON_SIZES 16 32 48 64 128 256 512)
find_program(RSVG_CONVERT rsvg-convert)
install(FILES ${PLORRIX_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PLORRIX_APP_ID}.svg)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size IN LISTS PLORRIX_ICON_SIZES)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${PLORRIX_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PLORRIX_ICON_SVG}
      DEPENDS ${PLORRIX_ICON_SVG} VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(plorrix_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

# Manual pages, made from each program's own --help and --version, so they say
# what the program says. Not under the sanitizers, whose runtime speaks at exit.
find_program(HELP2MAN help2man)
if(HELP2MAN AND NOT PLORRIX_SANITIZE)
  set(man_pages)
  foreach(entry "plorrix:6:a block-placement puzzle game" "plorrix-editor:1:the level editor of Plorrix"
                "plorrix-sim:1:headless runs of the Plorrix game code" "plorrix-levels:1:Plorrix level files")
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 section)
    list(GET entry 2 what)
    if(NOT TARGET ${program})
      continue()
    endif()
    # Compressed as Debian wants them (-n: no time stamp, so the same build gives the same file).
    set(page ${PROJECT_BINARY_DIR}/man/${program}.${section})
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
              ${HELP2MAN} --no-info --no-discard-stderr --section=${section} --name=${what} --output=${page}
              $<TARGET_FILE:${program}>
      COMMAND gzip -9nf ${page}
      DEPENDS ${program} VERBATIM)
    list(APPEND man_pages ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  add_custom_target(plorrix_man_pages ALL DEPENDS ${man_pages})
elseif(NOT HELP2MAN)
  message(WARNING "help2man not found: the manual pages are not made")
endif()

# Licence, machine-readable copyright and the package's changelog.
install(FILES ${PLORRIX_PACKAGING}/copyright DESTINATION ${PLORRIX_DOC_DEST})
configure_file(${PLORRIX_PACKAGING}/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog.Debian > ${changelog_gz}
  DEPENDS ${PROJECT_BINARY_DIR}/changelog.Debian)
add_custom_target(plorrix_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${PLORRIX_DOC_DEST})

# The installed game, started as a player would (see installed_test.cmake).
# Needs the manual pages and icons of the install rules, so not under the sanitizers.
if(NOT PLORRIX_SANITIZE AND TARGET plorrix-sim AND TARGET plorrix-editor AND TARGET plorrix-levels)
  add_test(NAME plorrix.installed
    COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DGAME=$<TARGET_FILE:plorrix>
            -DSCRIPT=${PROJECT_SOURCE_DIR}/tests/editor/scripts/round_trip.json -DVERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/apps/plorrix/installed_test.cmake)
  set_tests_properties(plorrix.installed PROPERTIES TIMEOUT 240)
endif()

# The Debian package: `make package` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plorrix)
set(CPACK_PACKAGE_VENDOR "Plorrix developers")
set(CPACK_PACKAGE_CONTACT "${PLORRIX_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placement puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Drag pieces from a tray of three onto the board; full rows and columns
break and score. Classic mode is endless on 8x8; Journey mode is hand-made
levels with obstacles and missions in timed seasons. Comes with the level
editor, a headless simulator and a level file tool.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLORRIX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PLORRIX_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games, and ours
# live in bin/ like every other install of the project.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://plorrix.example.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game draws every text with Noto Sans CJK (Latin, Hangul and Kana).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
