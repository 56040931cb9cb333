# Writes OUTPUT: the page TEMPLATE with the compiled tool TOOL, its
# WebAssembly WASM as hexadecimal text, and the page's scripts LOGIC and
# SCRIPT put inline, and VERSION in place of @VERSION@.
#   cmake -DTEMPLATE=... -DTOOL=... -DWASM=... -DLOGIC=... -DSCRIPT=... -DVERSION=... -DOUTPUT=... -P inline.cmake
cmake_minimum_required(VERSION 3.20)  # the policies: @VAR@ in a quoted argument is text

foreach(var TEMPLATE TOOL WASM LOGIC SCRIPT VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} not given")
  endif()
endforeach()

file(READ ${TEMPLATE} page)
file(READ ${TOOL} tool)
file(READ ${WASM} wasm HEX)
file(READ ${LOGIC} logic)
file(READ ${SCRIPT} script)
foreach(part tool logic script)
  # a script element ends at the first "</script" in its text
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "inline.cmake: the ${part} holds </script, which would end its element")
  endif()
endforeach()
# the tool last, so that nothing in its text is taken for a placeholder
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@WASM@" "${wasm}" page "${page}")
string(REPLACE "@LOGIC@" "${logic}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@TOOL@" "${tool}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
