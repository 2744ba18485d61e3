# Compiles the help project PROJECT_FILE with CHMCMD into OUTPUT; with CLEAR_TIMESTAMPS set,
# that tool then clears the build times chmcmd wrote into the file.
#
# chmcmd exits with 0 after many failures (a missing project or contents file, a page that
# links to a file that does not exist) and only says so in its output, so every line it
# prints must be one of its usual ones. It writes the .chm into its working folder: that is
# a scratch folder of its own, and the file is moved to OUTPUT only once all is well, so a
# failed run never leaves a file behind that looks up to date.

cmake_minimum_required(VERSION 3.20)

foreach(variable CHMCMD PROJECT_FILE WORK_DIR OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "compile_chm.cmake: ${variable} is not set")
  endif()
endforeach()

get_filename_component(output_name ${OUTPUT} NAME)
file(REMOVE ${OUTPUT})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(
  COMMAND ${CHMCMD} ${PROJECT_FILE}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(complaints "")
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^chmcmd, a CHM compiler\\." OR line MATCHES "^Note: "
     OR line MATCHES "^Writing CHM ")
    continue()
  endif()
  string(APPEND complaints "  ${line}\n")
endforeach()

if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "chmcmd failed on ${PROJECT_FILE} (exit code ${result}):\n${complaints}")
endif()
if(NOT EXISTS ${WORK_DIR}/${output_name})
  message(FATAL_ERROR "chmcmd wrote no ${output_name}: the project must name it as its compiled file\n${output}")
endif()

if(DEFINED CLEAR_TIMESTAMPS)
  execute_process(COMMAND ${CLEAR_TIMESTAMPS} ${WORK_DIR}/${output_name} RESULT_VARIABLE cleared)
  if(NOT cleared EQUAL 0)
    message(FATAL_ERROR "could not clear the build times in ${output_name}")
  endif()
endif()

file(RENAME ${WORK_DIR}/${output_name} ${OUTPUT})
