# Writes OUTPUT: the page TEMPLATE with the compiled tool TOOL, its
# WebAssembly WASM as hexadecimal text, the page's SCRIPTS (their paths
# joined by |, put in that order in place of @SCRIPTS@), the chart library
# CHART with its style sheet CHART_CSS and its notice CHART_LICENSE, the
# icon's drawing ICON as the favicon put inline, the tool's file name from
# its C++ constant in NAMES, and VERSION in place of @VERSION@.
#   cmake -DTEMPLATE=... -DTOOL=... -DWASM=... -DSCRIPTS=a.js|b.js -DNAMES=.../expansion.h
#         -DCHART=... -DCHART_CSS=... -DCHART_LICENSE=... -DICON=... -DVERSION=... -DOUTPUT=...
#         -P inline.cmake
cmake_minimum_required(VERSION 3.20)  # the policies: @VAR@ in a quoted argument is text

foreach(var TEMPLATE TOOL WASM SCRIPTS NAMES CHART CHART_CSS CHART_LICENSE ICON VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} not given")
  endif()
endforeach()

# a script element ends at the first "</script" in its text
function(check_inline what text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "inline.cmake: ${what} holds </script, which would end its element")
  endif()
endfunction()

file(READ ${TEMPLATE} page)
file(READ ${TOOL} tool)
file(READ ${WASM} wasm HEX)
file(READ ${CHART} chart)
file(READ ${CHART_CSS} chart_css)
file(READ ${CHART_LICENSE} chart_license)

file(STRINGS ${NAMES} name_line REGEX "PWL_FILE_NAME = \"[^\"]+\"")
if(NOT name_line MATCHES "PWL_FILE_NAME = \"([^\"]+)\"")
  message(FATAL_ERROR "inline.cmake: no PWL_FILE_NAME in ${NAMES}")
endif()
set(file_name "${CMAKE_MATCH_1}")

string(REPLACE "|" ";" script_files "${SCRIPTS}")
set(scripts "")
foreach(script IN LISTS script_files)
  file(READ ${script} text)
  get_filename_component(name ${script} NAME)
  check_inline(${name} "${text}")
  string(APPEND scripts "<script>\n${text}</script>\n")
endforeach()

# the favicon: the SVG as a data: URL, its few special characters escaped
file(READ ${ICON} icon)
string(STRIP "${icon}" icon)
string(REPLACE "%" "%25" icon "${icon}")
string(REPLACE "#" "%23" icon "${icon}")
string(REPLACE "<" "%3C" icon "${icon}")
string(REPLACE ">" "%3E" icon "${icon}")
string(REPLACE "\"" "%22" icon "${icon}")
# the page ships no source map
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" chart "${chart}")
string(REGEX REPLACE "/\\*# sourceMappingURL=[^*]*\\*/" "" chart_css "${chart_css}")
# the notice is text inside a <pre>
string(REPLACE "&" "&amp;" chart_license "${chart_license}")
string(REPLACE "<" "&lt;" chart_license "${chart_license}")
string(REPLACE ">" "&gt;" chart_license "${chart_license}")
check_inline("the tool" "${tool}")
check_inline("the chart" "${chart}")
# the tool last, so that nothing in its text is taken for a placeholder
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@ICON@" "${icon}" page "${page}")
string(REPLACE "@FILE_NAME@" "${file_name}" page "${page}")
string(REPLACE "@WASM@" "${wasm}" page "${page}")
string(REPLACE "@CHART_LICENSE@" "${chart_license}" page "${page}")
string(REPLACE "@CHART_CSS@" "${chart_css}" page "${page}")
string(REPLACE "@SCRIPTS@" "${scripts}" page "${page}")
string(REPLACE "@CHART@" "${chart}" page "${page}")
string(REPLACE "@TOOL@" "${tool}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
