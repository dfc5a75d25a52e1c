# Run at the end of cmake --install. Installed straight into a prefix, the desktop's caches of
# MIME types, menu entries and icons are refreshed, so that the new type and the entry count at
# once. Staged for a package (DESTDIR set), that is left to the triggers of the system's
# packages, which rebuild the caches when the package is installed.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

function(tolvex_refresh tool)
  find_program(tolvex_${tool} ${tool})
  if(NOT tolvex_${tool})
    message(STATUS "${tool} not found; its cache is not refreshed")
    return()
  endif()
  execute_process(COMMAND ${tolvex_${tool}} ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${ARGN} failed")
  endif()
endfunction()

set(share "${CMAKE_INSTALL_PREFIX}/${TOLVEX_INSTALL_DATADIR}")
tolvex_refresh(update-mime-database "${share}/mime")
tolvex_refresh(update-desktop-database -q "${share}/applications")
# -t: a user's own hicolor folder has no index of the theme.
tolvex_refresh(gtk-update-icon-cache -q -t "${share}/icons/hicolor")
