# Lists the objects in a module's writable data (.data and .bss) and fails
# unless, besides the toolchain's own, they are exactly the allowed ones.
#   cmake -DOBJDUMP=<objdump> -DMODULE=<module> -DALLOWED=<name;...> -P module_globals.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -t -C ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${MODULE}")
endif()
# The C++ runtime's and the compiler's start-up and processor-check data.
set(toolchain "^(completed\\.[0-9]+|__dso_handle|__TMC_END__|DW\\.ref\\..*|__cpu_model|__cpu_features2?)$")
string(REPLACE "\n" ";" lines "${table}")
set(found)
foreach(line IN LISTS lines)
  # address, flags, "O", section, size, name
  if(line MATCHES "^[0-9a-f]+ .* O \\.(data|bss)[ \t]+([0-9a-f]+)[ \t]+(.*)$")
    set(name "${CMAKE_MATCH_3}")
    if(NOT name MATCHES "${toolchain}")
      list(APPEND found "${name}")
    endif()
  endif()
endforeach()
list(SORT found)
list(SORT ALLOWED)
if(NOT found STREQUAL ALLOWED)
  message(FATAL_ERROR "mutable globals of ${MODULE}: ${found}; allowed: ${ALLOWED}")
endif()
message("mutable globals of ${MODULE}: ${found}")
