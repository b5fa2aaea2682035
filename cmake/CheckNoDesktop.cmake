# Fails when the phone's library carries desktop code: a symbol of the desktop's namespace or
# of its keys (`nm -C LIBRARY`). That no phone or app source includes the desktop's headers is
# the layer table's to say (the boundaries test).
execute_process(COMMAND ${NM} -C ${LIBRARY} OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm -C ${LIBRARY} failed")
endif()
string(REGEX MATCHALL "[^\n]*(desktop::|KeyControls)[^\n]*" desktop "${listed}")
if(desktop)
  list(LENGTH desktop count)
  list(GET desktop 0 first)
  message(FATAL_ERROR "${LIBRARY} holds ${count} desktop symbol(s), the first: ${first}")
endif()
message(STATUS "${LIBRARY} is free of desktop code")
