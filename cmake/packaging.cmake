# The Debian package: `cpack -G DEB` in the build folder makes sermovox_<version>_amd64.deb with the
# launcher, the command-line tools, the shipped tables, the menu entry, the icons, the AppStream
# metadata and the manual pages under /usr. The package has no maintainer scripts: the users' own
# tables live in their data folders, which installing and removing never touch.

# Manual pages, installed compressed as Debian wants them.
set(manual_pages sermovox sermovox-query sermovox-forms)
foreach(page ${manual_pages})
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1)
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9nc ${source} > ${compressed}
                     DEPENDS ${source} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS sermovox-query sermovox-forms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/io.github.sermovox.sermovox.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sermovox RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sermovox)
set(CPACK_PACKAGE_VENDOR "The Sermovox developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Latin-Russian and Russian-Latin dictionary with proverbs and a grammar")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop dictionary for students and readers of Latin: a Latin-Russian dictionary searchable \
from both sides, Latin proverbs, word and proverb tables of your own, and a built-in Latin grammar \
textbook. The tables are DBF files in Windows-1251.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Sermovox developers <developers@sermovox.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://sermovox.github.io/")
# The shared libraries come from dpkg-shlibdeps; what the program loads at run time is named here:
# Qt's X platform plugin, its Russian translations and the fonts the windows use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
include(CPack)
