# Run by cpack on the staged installation, before it is packed: moves what the
# install puts in the common places to where Debian keeps it.
#   - CREDITS is already in the machine-readable copyright format and carries
#     the MIT text in full: it becomes the package's copyright file, and the
#     separate LICENSE goes;
#   - a native package's changelog.gz;
#   - manual pages compressed, as man-db expects them.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})

if(NOT EXISTS ${doc}/CREDITS)
  message(FATAL_ERROR "the installation holds no ${doc}/CREDITS")
endif()
file(RENAME ${doc}/CREDITS ${doc}/copyright)
file(REMOVE ${doc}/LICENSE)

file(WRITE ${doc}/changelog "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Built from the source tree.

 -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_SKYVANE_PACKAGE_DATE}
")

file(GLOB_RECURSE pages LIST_DIRECTORIES false ${root}/share/man/*)
list(APPEND pages ${doc}/changelog)
foreach(page IN LISTS pages)
  if(NOT page MATCHES "\\.gz$" AND NOT IS_SYMLINK ${page})
    execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip ${page} failed")
    endif()
  endif()
endforeach()
