# Writes OUTPUT: the page TEMPLATE with the compiled tool TOOL, its
# WebAssembly WASM as hexadecimal text, the page's scripts LOGIC, WAVEFORM
# and SCRIPT, the chart library CHART with its style sheet CHART_CSS and its
# notice CHART_LICENSE, and the icon's drawing ICON as the favicon put inline,
# and VERSION in place of @VERSION@.
#   cmake -DTEMPLATE=... -DTOOL=... -DWASM=... -DLOGIC=... -DWAVEFORM=... -DSCRIPT=...
#         -DCHART=... -DCHART_CSS=... -DCHART_LICENSE=... -DICON=... -DVERSION=... -DOUTPUT=...
#         -P inline.cmake
cmake_minimum_required(VERSION 3.20)  # the policies: @VAR@ in a quoted argument is text

foreach(var TEMPLATE TOOL WASM LOGIC WAVEFORM SCRIPT CHART CHART_CSS CHART_LICENSE ICON VERSION OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline.cmake: ${var} not given")
  endif()
endforeach()

file(READ ${TEMPLATE} page)
file(READ ${TOOL} tool)
file(READ ${WASM} wasm HEX)
file(READ ${LOGIC} logic)
file(READ ${SCRIPT} script)
file(READ ${WAVEFORM} waveform)
file(READ ${CHART} chart)
file(READ ${CHART_CSS} chart_css)
file(READ ${CHART_LICENSE} chart_license)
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
foreach(part tool logic waveform script chart)
  # a script element ends at the first "</script" in its text
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "inline.cmake: the ${part} holds </script, which would end its element")
  endif()
endforeach()
# the tool last, so that nothing in its text is taken for a placeholder
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@ICON@" "${icon}" page "${page}")
string(REPLACE "@WASM@" "${wasm}" page "${page}")
string(REPLACE "@CHART_LICENSE@" "${chart_license}" page "${page}")
string(REPLACE "@CHART_CSS@" "${chart_css}" page "${page}")
string(REPLACE "@LOGIC@" "${logic}" page "${page}")
string(REPLACE "@WAVEFORM@" "${waveform}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@CHART@" "${chart}" page "${page}")
string(REPLACE "@TOOL@" "${tool}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
