# Runs the example host and checks its output: cmake -DHOST=<path> -P CheckHostOutput.cmake
execute_process(COMMAND ${HOST} --product Quilo --region 276
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host ended with ${rc}:\n${out}")
endif()
set(expected
  "host: running as ePROD_Quilo on the run time KyCCommonRT"
  "  log: [Quilo] Application Startup. Culture: en-US\; Product: Quilo\; Version: 5.2.1\; Region 276"
  "host -> library: InitInstance(276) = true"
  "front end: subscribed to 3 run-time callbacks"
  "run time -> front end: dialog \"welcome\" of type eDT_Generic, header \"Welcome to the example host\""
  "run time -> front end: message box \"Save the case before closing?\" (eMBT_YesNo)"
  "front end -> run time: message box answered eMBR_Yes"
  "run time: reads the answer eMBR_Yes"
  "run time -> front end: help page eHC_Acquisition (eHT_QuickHelp, eHM_PanelView), step 2"
  "front end -> run time: workflow action KyCAPIMessageWFAFeatureHint \"acquisition-tour\", step 1 of 3"
  "run time: received KyCRTMessageWFAFeatureHint \"acquisition-tour\", step 1 of 3"
  "  log: [Quilo] Application Shutdown."
  "host -> library: ExitInstance() = 1"
  "  KyCHIDDeviceManager::ExitInstance true"
  "  KyCUserInterfaceManager::UnregisterCallbacks 0"
  "  KyCCommonRT::UnregisterCallback KyCRTMessageGUIDialogCallback"
  "  KyCCommonRT::ExitInstance 0"
  "  KyCResManager::ExitInstance true")
# Each line in this order.
set(rest "${out}")
foreach(line IN LISTS expected)
  string(FIND "${rest}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing, or out of order: '${line}'\nthe host printed:\n${out}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

foreach(arguments "--product;Nonesuch" "--product" "--region;abc" "--colour;red")
  execute_process(COMMAND ${HOST} ${arguments} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: ")
    message(FATAL_ERROR "'${arguments}' ended with ${rc} and printed:\n${err}")
  endif()
endforeach()
