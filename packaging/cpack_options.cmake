# Read by cpack as it makes the package. Without dpkg-shlibdeps (from dpkg-dev) CPack would
# leave the linked libraries out of Depends, so they are then named without versions.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(tolvex_dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT tolvex_dpkg_shlibdeps)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
      ", libqt6core6, libqt6gui6, libqt6widgets6, libstdc++6, libc6")
  endif()
endif()
