# The Debian package (mirelune_<version>_<arch>.deb), made by CPack from the
# install rules: `cmake --build build --target package`, or scripts/make-deb.sh.
#
# It holds what `cmake --install` puts under /usr, except that the launcher is
# in /usr/games, where Debian keeps the programs of games; the programs stay in
# /usr/libexec/mirelune and the data in /usr/share/mirelune, so the launcher
# reaches them as it does from bin/. The package adds the copyright file and
# the changelog Debian expects in /usr/share/doc/mirelune.
set(PACKAGE_LAUNCHER_DIR games)
configure_launcher(/usr/${PACKAGE_LAUNCHER_DIR} /usr ${CMAKE_CURRENT_BINARY_DIR}/games/mirelune)

set(PACKAGE_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${PACKAGE_CHANGELOG}
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_SOURCE_DIR}/changelog
          ${PACKAGE_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${PACKAGE_CHANGELOG})

# Installed only into the package (EXCLUDE_FROM_ALL keeps them out of a plain
# `cmake --install`).
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/games/mirelune DESTINATION ${PACKAGE_LAUNCHER_DIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES copyright ${PACKAGE_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/mirelune
        COMPONENT debian EXCLUDE_FROM_ALL)

# Everything the package holds, built without the tests, benchmarks and other tools
# (scripts/make-deb.sh builds this, then runs cpack).
add_custom_target(package_contents)
add_dependencies(package_contents mirelune mirelune-autoplay game_data icons man_page
                 package_changelog)

# What goes in: the rules without a component of their own ("Unspecified") and
# the package's own. A new install rule with another component must be added
# here to reach the package.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirelune)
# A new version goes into project() at the top, an entry at the head of
# packaging/changelog and a <release> of the metainfo; the package test checks
# that the three agree.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "The Mirelune developers <maintainers@users.noreply.c-seed-be72d186.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horror adventure: by night, hide in your own bedroom")
set(CPACK_PACKAGE_DESCRIPTION
    "A girl spends five days in her bedroom. By day she looks around the room and
what she finds moves the story on. By night something comes in, and she has
to hide inside, under or between the furniture before it searches the room.

Played with the mouse in an 800 x 480 picture that the window shows as large
as it fits, its pixels kept crisp. The story is written in Japanese and can
also be played in English, with captions for its sounds.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${OPEN_FOLDER})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (SDL2, its image, mixer and font
# libraries, fontconfig) as dpkg-shlibdeps finds them, and a Japanese face for
# the story's text.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
