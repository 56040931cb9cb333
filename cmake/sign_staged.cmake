# CPack's pre-build script when the Windows packages are signed: signs the
# staged pwlgen.exe, which CPack has stripped already, so that the
# signature covers the bytes that ship. A CPack script sees only CPACK_
# variables: package.cmake hands the settings over as CPACK_PWLGEN_SIGN_*.
include("${CPACK_PWLGEN_SIGN_SCRIPT}")
set(SIGN_TOOL "${CPACK_PWLGEN_SIGN_TOOL}")
set(SIGN_PKCS12 "${CPACK_PWLGEN_SIGN_PKCS12}")
set(SIGN_PASSWORD_FILE "${CPACK_PWLGEN_SIGN_PASSWORD_FILE}")
set(SIGN_TIME "${CPACK_PWLGEN_SIGN_TIME}")
set(SIGN_TIMESTAMP_URL "${CPACK_PWLGEN_SIGN_TIMESTAMP_URL}")
set(SIGN_CACHE "${CPACK_PWLGEN_SIGN_CACHE}")
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
if(NOT staged)
  message(FATAL_ERROR "sign_staged.cmake: no .exe staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(exe IN LISTS staged)
  pwlgen_sign("${exe}")
endforeach()
