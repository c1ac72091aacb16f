# Installation, in three components that the Debian package splits into three packages: `drelk`
# (the program, its screen libraries, the man page, the bash completion, the documentation), `sdl`
# (the SDL module that opens the window and the sound device) and `plot` (the plot module of
# `drelk solve --plot`). A plain `cmake --install` installs all three.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME drelk)
set(DATADIR ${DRELK_INSTALLED_DATA_DIR})
# The man page with the installed folders and the calculators' names from the built drelk
# (`drelk solve --list`).
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/drelk.1
  COMMAND ${CMAKE_COMMAND} -DDRELK=$<TARGET_FILE:drelk> -DIN=${PROJECT_SOURCE_DIR}/doc/drelk.1
          -DOUT=${PROJECT_BINARY_DIR}/drelk.1 -DDATADIR=${DATADIR}
          -DCMAKE_INSTALL_FULL_DATADIR=${CMAKE_INSTALL_FULL_DATADIR}
          -DCMAKE_INSTALL_FULL_LIBDIR=${CMAKE_INSTALL_FULL_LIBDIR} -DCMAKE_INSTALL_LIBDIR=${CMAKE_INSTALL_LIBDIR}
          -P ${PROJECT_SOURCE_DIR}/doc/man_page.cmake
  DEPENDS drelk ${PROJECT_SOURCE_DIR}/doc/drelk.1 ${PROJECT_SOURCE_DIR}/doc/man_page.cmake VERBATIM)

# Debian wants manual pages and changelogs compressed at the highest level, without a time stamp.
function(drelk_gzip source output)
  add_custom_command(OUTPUT ${output} COMMAND gzip -9 -n -c ${source} > ${output} DEPENDS ${source} VERBATIM)
endfunction()
drelk_gzip(${PROJECT_BINARY_DIR}/drelk.1 ${PROJECT_BINARY_DIR}/drelk.1.gz)
# The Debian packages' version and maintainer, also named by their changelog. The packages are
# native (drelk is its own upstream), so the version has no Debian revision and the changelog is
# changelog.gz.
set(DRELK_DEB_VERSION ${PROJECT_VERSION})
set(DRELK_MAINTAINER "drelk maintainers <maintainers@users.noreply.c-seed-c2e52d93.example>"
    CACHE STRING "The Maintainer of the Debian packages (name <mail>)")
configure_file(doc/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
drelk_gzip(${PROJECT_BINARY_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(drelk_compressed_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/drelk.1.gz
                  ${PROJECT_BINARY_DIR}/changelog.gz)

# `cmake --install` copies what the build made and builds nothing: after a build of one target
# (`cmake --build build --target drelk`) it says what is missing and what to build, before it
# copies anything, instead of stopping halfway through.
function(drelk_install_needs component)
  install(CODE "set(drelk_built_files \"${ARGN}\")\nset(drelk_build_folder \"${PROJECT_BINARY_DIR}\")"
          COMPONENT ${component})
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/check_built.cmake COMPONENT ${component})
endfunction()
drelk_install_needs(drelk $<TARGET_FILE:drelk> ${PROJECT_BINARY_DIR}/LIB1AN.PSL ${PROJECT_BINARY_DIR}/LIB1BN.PSL
                    ${PROJECT_BINARY_DIR}/drelk.1.gz ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/drelk.png)
drelk_install_needs(sdl $<TARGET_FILE:drelk_sdl>)
drelk_install_needs(plot $<TARGET_FILE:drelk_plot>)

install(TARGETS drelk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT drelk)
install(FILES ${PROJECT_BINARY_DIR}/LIB1AN.PSL ${PROJECT_BINARY_DIR}/LIB1BN.PSL
        DESTINATION ${CMAKE_INSTALL_DATADIR}/drelk COMPONENT drelk)
install(FILES ${PROJECT_BINARY_DIR}/drelk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT drelk)
install(FILES completion/drelk.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME drelk COMPONENT drelk)
install(FILES README.md doc/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drelk COMPONENT drelk)

# The desktop's launcher (drelk --window) and its icon, drawn at build time with the VGA glyphs.
install(FILES data/drelk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT drelk)
install(FILES ${PROJECT_BINARY_DIR}/drelk.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        COMPONENT drelk)

# The SDL module goes into the library folder, where drelk looks for it when it opens a device.
install(TARGETS drelk_sdl LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/drelk COMPONENT sdl)
# The plot module beside it, loaded only for `drelk solve --plot`.
install(TARGETS drelk_plot LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/drelk COMPONENT plot)

# Each Debian package carries its own copyright file and changelog; a plain install needs neither
# the package's changelog nor a second documentation folder (EXCLUDE_FROM_ALL: only installed
# component by component, as cpack does).
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drelk
        COMPONENT drelk EXCLUDE_FROM_ALL)
install(FILES doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drelk-sdl COMPONENT sdl EXCLUDE_FROM_ALL)
install(FILES doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/drelk-plot COMPONENT plot EXCLUDE_FROM_ALL)
