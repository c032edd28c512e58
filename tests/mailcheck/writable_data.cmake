# Fails when the mail-check library holds writable data beyond the installed
# program calls: the check keeps its state in its record, not in globals.
# Run with -DOBJDUMP=... -DLIBRARY=...
execute_process(COMMAND ${OBJDUMP} -t -C ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(found "")
foreach(line IN LISTS lines)
  # Objects in .data, .bss and their thread-local and relocated kinds; the
  # read-only-after-relocation tables and the compiler's own references stay.
  if(line MATCHES " O \\.(t?data|t?bss)" AND NOT line MATCHES "\\.data\\.rel\\.ro" AND NOT line MATCHES "DW\\.ref\\.")
    if(NOT line MATCHES "\\(anonymous namespace\\)::installed$")
      string(APPEND found "\n  ${line}")
    endif()
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "writable data in the mail-check library:${found}")
endif()
