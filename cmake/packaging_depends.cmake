# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): the Debian
# package's Depends from dpkg-shlibdeps on every ELF file in it, followed by
# what no library asks for (CPACK_DEBIAN_PACKAGE_DEPENDS as configured).
# CPack's own dpkg-shlibdeps run is left off because it comes with ldconfig
# calls in postinst and postrm whenever a module lies under /usr/lib, and
# the plug-ins are modules that hosts load by path, not libraries for the
# dynamic linker.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE files LIST_DIRECTORIES false ${stage}/*)
set(elf_files "")
foreach(file IN LISTS files)
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    list(APPEND elf_files ${file})
  endif()
endforeach()
if(NOT elf_files)
  message(FATAL_ERROR "no ELF files in ${stage}")
endif()
# dpkg-shlibdeps wants to be in a source tree: an empty debian/control.
set(work ${stage}-shlibdeps)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O ${elf_files}
  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
file(REMOVE_RECURSE ${work})
if(NOT result EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${err}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
