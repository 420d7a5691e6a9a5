# Run by `cmake --install`: writes the desktop entry with the absolute paths of this install
# (CMAKE_INSTALL_PREFIX as given to the install) and installs it into <datadir>/applications.
# Expects TARUMINA_APP_ID, TARUMINA_DESKTOP_TEMPLATE, TARUMINA_DESKTOP_STAGED, TARUMINA_BINDIR and
# TARUMINA_DATADIR (the last two relative to the prefix, or absolute). The entry sets no Path=: the
# program chooses its working folder itself.
function(tarumina_full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

tarumina_full_path(bindir "${TARUMINA_BINDIR}")
tarumina_full_path(datadir "${TARUMINA_DATADIR}")
set(TARUMINA_EXEC "${bindir}/tarumina")
if(TARUMINA_EXEC MATCHES "[ \t\"'\\\\`$]")
  message(FATAL_ERROR "The install path must not hold blanks or quoting characters: ${TARUMINA_EXEC}")
endif()
configure_file("${TARUMINA_DESKTOP_TEMPLATE}" "${TARUMINA_DESKTOP_STAGED}" @ONLY)
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${TARUMINA_DESKTOP_STAGED}")
