# Runs the example host and checks its output: cmake -DHOST=<path> -P CheckHostOutput.cmake
execute_process(COMMAND ${HOST} --product Quilo --region 276
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the host ended with ${rc}:\n${out}")
endif()
set(expected
  "host: running as Quilo on the run time KyCCommonRT"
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
  "  KyCHIDDeviceManager::ExitInstance true   (stopped)"
  "  KyCUserInterfaceManager::UnregisterCallbacks 0   (the number of callbacks it reports, not an error code)"
  "  KyCCommonRT::UnregisterCallback KyCRTMessageGUIDialogCallback"
  "  KyCCommonRT::ExitInstance 0   (the run time's own exit code, not the answer the host gets)"
  "  KyCResManager::ExitInstance true   (stopped)")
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

# The joined forms work like the separated ones.
execute_process(COMMAND ${HOST} --product=verivo --region=756 OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "host: running as Verivo on the run time TzVerivoCommonRT\n"
   OR NOT out MATCHES "Region 756\n")
  message(FATAL_ERROR "--product=verivo --region=756 ended with ${rc} and printed:\n${out}")
endif()

# Help lists the products, on standard output.
execute_process(COMMAND ${HOST} --help OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: " OR NOT out MATCHES "Quilo, Ulvar, " OR NOT out MATCHES " Verivo\\.\n")
  message(FATAL_ERROR "--help ended with ${rc} and printed:\n${out}")
endif()

# Each usage error (its arguments split at commas): its own message, then the usage, and the exit code 2.
set(errors
  "--product,Nonesuch|unknown product 'Nonesuch': the products are Quilo, Ulvar, "
  "--product=Nonesuch|unknown product 'Nonesuch': the products are "
  "--product|missing value after '--product'"
  "--region,--product,Quilo|missing value after '--region'"
  "--region,abc|region 'abc' is not a number"
  "--region,12x|region '12x' is not a number"
  "--region=|region '' is not a number"
  "--region,0|region '0' is out of range: the ISO 3166-1 numeric codes run from 1 to 999"
  "--region,-4|region '-4' is out of range: "
  "--region=1000|region '1000' is out of range: "
  "--region,4294967572|region '4294967572' is out of range: "
  "--product,Quilo,--product=Verivo|option '--product' given twice"
  "--region,1,--region,2|option '--region' given twice"
  "--colour,red|unknown option '--colour'")
foreach(case IN LISTS errors)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} arguments)
  string(REPLACE "," ";" arguments "${arguments}")
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 message)
  execute_process(COMMAND ${HOST} ${arguments} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(FIND "${err}" ": ${message}" at)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT err MATCHES "\nusage: ")
    message(FATAL_ERROR "'${arguments}' ended with ${rc} and printed:\n${err}\nexpected: ${message}")
  endif()
endforeach()
