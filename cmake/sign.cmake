# Signs a Windows executable in place with osslsigncode, Authenticode with
# SHA-256, from a PKCS#12 file whose password osslsigncode reads from a
# file itself, so that it stands on no command line and in no log.
#   cmake -DSIGN_FILE=... -DSIGN_TOOL=... -DSIGN_PKCS12=... -DSIGN_PASSWORD_FILE=...
#         -DSIGN_TIME=... [-DSIGN_TIMESTAMP_URL=...] [-DSIGN_CACHE=DIR] -P sign.cmake
# or, included, pwlgen_sign(FILE) with those variables set.
#
# The signing time is SOURCE_DATE_EPOCH when it is set, else SIGN_TIME:
# with no time-stamp server, the same file signed twice gives the same
# bytes. SIGN_CACHE keeps each signed file by the hash of what was signed,
# so that a file met again, as pwlgen.exe is by each CPack generator, gets
# the very same signature, time stamp included.
cmake_minimum_required(VERSION 3.20)

function(pwlgen_sign file)
  foreach(var SIGN_TOOL SIGN_PKCS12 SIGN_PASSWORD_FILE SIGN_TIME)
    if(NOT ${var})
      message(FATAL_ERROR "sign.cmake: ${var} not given")
    endif()
  endforeach()
  if(SIGN_CACHE)
    file(SHA256 "${file}" hash)
    set(cached "${SIGN_CACHE}/${hash}")
    if(EXISTS "${cached}")
      file(COPY_FILE "${cached}" "${file}")
      return()
    endif()
  endif()
  set(time "${SIGN_TIME}")
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(time "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(timestamp "")
  if(SIGN_TIMESTAMP_URL)
    set(timestamp -ts "${SIGN_TIMESTAMP_URL}")
  endif()
  # osslsigncode writes no file over its input
  set(signed "${file}.signed")
  file(REMOVE "${signed}")
  execute_process(
    COMMAND "${SIGN_TOOL}" sign -pkcs12 "${SIGN_PKCS12}" -readpass "${SIGN_PASSWORD_FILE}"
            -h sha256 -n pwlgen -time "${time}" ${timestamp} -in "${file}" -out "${signed}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    file(REMOVE "${signed}")
    message(FATAL_ERROR "sign.cmake: osslsigncode could not sign ${file}: ${out}")
  endif()
  file(RENAME "${signed}" "${file}")
  if(SIGN_CACHE)
    file(MAKE_DIRECTORY "${SIGN_CACHE}")
    file(COPY_FILE "${file}" "${cached}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  pwlgen_sign("${SIGN_FILE}")
endif()
