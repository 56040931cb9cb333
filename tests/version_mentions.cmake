# Every mention of a pwlgen release by its number in the README and the man
# page, and the changelog's newest entry, name the version that the project
# is built as; the test fails on a file that mentions none.
#   cmake -DVERSION=X.Y.Z -DSOURCE=DIR -P version_mentions.cmake
foreach(doc README.md docs/pwlgen.1)
  file(READ ${SOURCE}/${doc} text)
  string(REGEX MATCHALL "pwlgen[-_ ][0-9]+\\.[0-9]+\\.[0-9]+" mentions "${text}")
  if(NOT mentions)
    message(FATAL_ERROR "${doc} names no release of pwlgen")
  endif()
  foreach(mention IN LISTS mentions)
    string(REGEX REPLACE "^pwlgen.(.*)$" "\\1" number "${mention}")
    if(NOT number STREQUAL VERSION)
      message(FATAL_ERROR "${doc} says ${mention}; the version is ${VERSION}")
    endif()
  endforeach()
endforeach()
file(STRINGS ${SOURCE}/docs/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^pwlgen \\(${VERSION}\\) ")
  message(FATAL_ERROR "the changelog's newest entry is \"${newest}\"; the version is ${VERSION}")
endif()
message(STATUS "README.md, docs/pwlgen.1 and docs/changelog name ${VERSION}")
