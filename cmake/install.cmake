# Install layout. Linux: bin/pwlgen, the man page, and share/doc/pwlgen with
# the README, the license as copyright, the changelog and the ngspice example.
# Windows: bin\pwlgen.exe with README.txt, for Windows users, and LICENSE.txt
# beside it, both with CR LF line ends for Notepad; bin is the folder the
# installer can add to PATH.
include(GNUInstallDirs)

install(TARGETS pwlgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  configure_file(docs/README-windows.txt README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  return()
endif()

# gzip -n leaves out the name and the time, so the bytes depend on the text only
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(doc docs/pwlgen.1 docs/changelog)
  get_filename_component(name ${doc} NAME)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${doc} ${name}
    COMMAND ${GZIP} -9nf ${name}
    DEPENDS ${doc}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pwlgen.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES examples/staircase.cir examples/staircase.in examples/netlist.sh
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
