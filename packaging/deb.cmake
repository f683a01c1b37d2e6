# make package: a Debian package of exactly what `cmake --install` installs,
# under /usr. dpkg-shlibdeps reads the Depends from the libraries the programs
# link; what they only open at run time or start as a program is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyvane)
set(CPACK_PACKAGE_VENDOR "The Skyvane developers")
set(CPACK_PACKAGE_CONTACT "The Skyvane developers <skyvane@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode toolkit for satellite-dish installers")
# The first line of Description is the summary; cpack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Three programs for an 80x25 colour terminal: skyvane5 works out the focal
length and f/D ratio of a dish, the concrete for its pad or pier mount, and
the look angles from a site to the C-band and Ku-band satellites, with
printed reports; locfind gives the latitude and longitude of U.S. places;
northdev shows the 1990 map of magnetic deviation for the United States.")

# locfind shows the state files in less when it is there (else in more).
set(skyvane_recommends "less")
# Libraries opened at run time rather than linked: without them the programs
# run, but do not print through the spooler or sound their tones.
get_target_property(skyvane_platform_links console_platform LINK_LIBRARIES)
if(NOT "Cups::Cups" IN_LIST skyvane_platform_links)
  list(APPEND skyvane_recommends "libcups2")
endif()
if(NOT "SDL2::SDL2" IN_LIST skyvane_platform_links)
  list(APPEND skyvane_recommends "libsdl2-2.0-0")
endif()
list(JOIN skyvane_recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
# A print server on this machine, for SKYVANE_PRINTER=cups:QUEUE.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")

# The Debian places for what the install leaves elsewhere (packaging/deb_places.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_places.cmake)
# The changelog's date (SOURCE_DATE_EPOCH when set, for a reproducible package).
string(TIMESTAMP CPACK_SKYVANE_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

include(CPack)
