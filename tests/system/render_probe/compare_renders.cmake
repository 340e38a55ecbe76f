# The Linux build writes its render and grid; the DLL's render_probe.exe,
# under Wine, compares its own with them. Run by the Windows build's tests.
if(NOT EXISTS ${LINUX_PROBE} OR NOT EXISTS ${LINUX_MODULE})
  message(FATAL_ERROR "FAILED: no Linux build at ${LINUX_PROBE} (scripts/build.sh makes it)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LINUX_PROBE} write ${LINUX_MODULE} ${WORK} OUTPUT_VARIABLE linux_out)
if(NOT linux_out MATCHES "render_probe: PASSED")
  message(FATAL_ERROR "FAILED: the Linux render: ${linux_out}")
endif()
# Wine takes the Linux path of a folder as is (drive Z: is /).
execute_process(COMMAND ${WINE} ${WINDOWS_PROBE} compare ${DLL} ${WORK} OUTPUT_VARIABLE windows_out
                ERROR_VARIABLE windows_err)
message("${windows_out}")
