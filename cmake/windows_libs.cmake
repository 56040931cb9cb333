# The Windows libraries that pwlgen's console code links with: the console
# window of its own, the console's input and messages, the Documents folder.
set(PWLGEN_WINDOWS_LIBS shell32 ole32 uuid)

# Run as a script, cmake -P windows_libs.cmake, it prints them as the
# linker's options, for what links by hand.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(TRANSFORM PWLGEN_WINDOWS_LIBS PREPEND -l OUTPUT_VARIABLE options)
  list(JOIN options " " options)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${options}")
endif()
