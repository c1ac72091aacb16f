# The Debian packages (cpack -G DEB in the build folder, or scripts/package.sh): `drelk`, the
# program for the terminal, `drelk-sdl`, the SDL module for the window and the sound, and
# `drelk-plot`, the plot module of `drelk solve --plot`. drelk
# runs without the module (silent, no window) and without the console fonts (no PNG dump), so it
# only recommends them; the module needs SDL, drelk of the same version, and the fonts to draw
# the window. Dependencies on shared libraries come from dpkg-shlibdeps; the fonts, read at run
# time, are one it cannot see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drelk)
set(CPACK_PACKAGE_VENDOR drelk)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL drelk sdl plot)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DRELK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_DRELK_PACKAGE_NAME drelk)
# libpng and zlib are opened at run time (for dumps, F12 and the fonts), which shared-library
# scanning cannot see.
set(CPACK_DEBIAN_DRELK_PACKAGE_DEPENDS "libpng16-16, zlib1g")
# Packed relocations (cmake/startup_link.cmake) need glibc 2.36, a version dpkg-shlibdeps cannot see.
if(DRELK_PACKS_RELOCATIONS)
  string(APPEND CPACK_DEBIAN_DRELK_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
set(CPACK_DEBIAN_DRELK_PACKAGE_RECOMMENDS
    "drelk-sdl (= ${DRELK_DEB_VERSION}), drelk-plot (= ${DRELK_DEB_VERSION}), console-setup-linux")
string(CONCAT CPACK_DEBIAN_DRELK_DESCRIPTION
       "electronics calculator for AC and DC circuits in a text terminal\n"
       "A DOS-era, text-mode electronics calculator for the terminal: menus, 21\n"
       "calculators for AC and DC circuits, network theorems, complex numbers and\n"
       "time constants, values typed in engineering notation, full-screen circuit\n"
       "pictures and PC-speaker sounds. Headless runs dump the screen as text or PNG.\n"
       "\n"
       "The window and the sound come with drelk-sdl; the PNG dump and the window\n"
       "draw with the VGA fonts of console-setup-linux.")

set(CPACK_DEBIAN_SDL_PACKAGE_NAME drelk-sdl)
set(CPACK_DEBIAN_SDL_PACKAGE_SECTION science)
set(CPACK_DEBIAN_SDL_PACKAGE_DEPENDS "drelk (= ${DRELK_DEB_VERSION}), console-setup-linux")
string(CONCAT CPACK_DEBIAN_SDL_DESCRIPTION
       "window and sound for the drelk electronics calculator\n"
       "drelk's SDL module: it shows drelk's text screen in a window of its own, as a\n"
       "VGA adapter drew it, and plays the PC speaker's tones through the computer's\n"
       "sound output. drelk loads it when it opens the window or the sound device.")
# The plot module: PLplot and what it pulls in (cairo, pango), only where plots are wanted. PLplot
# loads its cairo driver at run time, which shared-library scanning cannot see.
set(CPACK_DEBIAN_PLOT_PACKAGE_NAME drelk-plot)
set(CPACK_DEBIAN_PLOT_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PLOT_PACKAGE_DEPENDS "drelk (= ${DRELK_DEB_VERSION}), plplot-driver-cairo")
string(CONCAT CPACK_DEBIAN_PLOT_DESCRIPTION
       "plots for the drelk electronics calculator\n"
       "drelk's plot module: it draws drelk solve's sweeps and time-constant tables\n"
       "as PNG, SVG or PDF with PLplot's cairo drivers. drelk loads it only for\n"
       "drelk solve --plot.")
include(CPack)
