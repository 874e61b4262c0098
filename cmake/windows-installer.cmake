# The Windows installer, made by CPack's NSIS generator with makensis: a
# 64-bit installer (amd64-unicode stubs), walkthrough-<version>-win64-setup.exe.
# It installs the program, its README and licence, a Start-menu shortcut and
# an uninstaller listed among the installed programs.
# cpack splits makensis' command line at spaces unless they are escaped.
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-XTarget\\\\ amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Walkthrough)
# One uninstall entry whatever the version, so that a newer one replaces it.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY walkthrough)
# As the Linux menu entry is named.
set(CPACK_NSIS_PACKAGE_NAME Walkthrough)
set(CPACK_NSIS_DISPLAY_NAME Walkthrough)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/data/walkthrough.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/data/walkthrough.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME walkthrough.exe)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Walkthrough.lnk' '$INSTDIR\\\\walkthrough.exe' '' '$INSTDIR\\\\walkthrough.exe' 0")
# CPack's uninstaller removes the key under the vendor's but not the vendor's
# own, which only this program's key is in; this runs after the former.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Walkthrough.lnk'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${WALKTHROUGH_AUTHORS}'")
# The installer's name says what it is, beside the zip of the same build.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-package-names.cmake)
