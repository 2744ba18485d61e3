# Opens the compiled help file HELP_FILE again with CHMLS and compares it with the project
# PROJECT_FILE it was made from: every page, the stylesheet, the contents and the index must
# be inside, byte for byte as in the sources, and nothing else; the file must carry the
# language LANGUAGE_ID (a decimal LCID: 1049 Russian, 1033 English), whose code page the
# viewer reads the contents and index with.

cmake_minimum_required(VERSION 3.20)

foreach(variable CHMLS HELP_FILE PROJECT_FILE WORK_DIR LANGUAGE_ID)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_chm.cmake: ${variable} is not set")
  endif()
endforeach()

if(NOT EXISTS ${HELP_FILE})
  message(FATAL_ERROR "The help file ${HELP_FILE} has not been built")
endif()

# The project's files and settings. Comment lines begin with ";".
get_filename_component(source_dir ${PROJECT_FILE} DIRECTORY)
file(STRINGS ${PROJECT_FILE} project_lines REGEX "^[^;]")
set(section "")
set(expected_files "")
foreach(line IN LISTS project_lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[(.*)\\]$")
    set(section "${CMAKE_MATCH_1}")
  elseif(section STREQUAL "OPTIONS" AND line MATCHES "^(Contents file|Index file|Default topic)=(.+)$")
    string(REPLACE " " "_" key "${CMAKE_MATCH_1}")
    set(${key} "${CMAKE_MATCH_2}")
    list(APPEND expected_files "${CMAKE_MATCH_2}")
  elseif(section STREQUAL "FILES" AND NOT line STREQUAL "")
    list(APPEND expected_files "${line}")
  endif()
endforeach()
list(REMOVE_DUPLICATES expected_files)
foreach(key Contents_file Index_file Default_topic)
  if(NOT DEFINED ${key})
    message(FATAL_ERROR "${PROJECT_FILE} names no ${key}")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CHMLS} extractall ${HELP_FILE} ${WORK_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chmls could not open ${HELP_FILE}:\n${output}")
endif()

set(failures "")
foreach(name IN LISTS expected_files)
  if(NOT EXISTS ${WORK_DIR}/${name})
    string(APPEND failures "  ${name} is missing from the help file\n")
    continue()
  endif()
  file(SHA256 ${source_dir}/${name} source_hash)
  file(SHA256 ${WORK_DIR}/${name} packed_hash)
  if(NOT source_hash STREQUAL packed_hash)
    string(APPEND failures "  ${name} in the help file differs from its source\n")
  endif()
endforeach()

# Pages the project does not list would come from links the compiler followed on its own.
file(GLOB packed_pages RELATIVE ${WORK_DIR} ${WORK_DIR}/*.htm ${WORK_DIR}/*.html ${WORK_DIR}/*.css)
foreach(name IN LISTS packed_pages)
  if(NOT name IN_LIST expected_files)
    string(APPEND failures "  ${name} is in the help file but not in the project\n")
  endif()
endforeach()

# A binary index holds its keywords as UTF-16, and chmcmd turns Windows-1251 text into
# question marks there; the viewer must read the plain index instead.
if(EXISTS "${WORK_DIR}/$WWKeywordLinks")
  string(APPEND failures "  the help file carries a binary index\n")
endif()

execute_process(
  COMMAND ${CHMLS} printsystem ${HELP_FILE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE system
  ERROR_QUIET)
if(NOT result EQUAL 0)
  string(APPEND failures "  chmls could not read the #SYSTEM record\n")
endif()
if(NOT system MATCHES "LCID from HHP file *: *${LANGUAGE_ID}[\r\n]")
  string(APPEND failures "  the help file's language is not ${LANGUAGE_ID}\n")
endif()
foreach(entry "Contents file:${Contents_file}" "Index file:${Index_file}" "Default topic:${Default_topic}")
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} label)
  math(EXPR value_start "${colon} + 1")
  string(SUBSTRING "${entry}" ${value_start} -1 value)
  string(REPLACE "." "\\." value_pattern "${value}")
  if(NOT system MATCHES "${label} from \\[options\\] *:${value_pattern}")
    string(APPEND failures "  the help file does not name ${value} as its ${label}\n")
  endif()
endforeach()

# Without a window of its own the viewer shows the contents alone, without the index.
execute_process(
  COMMAND ${CHMLS} printwindows ${HELP_FILE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE windows
  ERROR_QUIET)
string(REPLACE "." "\\." index_pattern "${Index_file}")
if(NOT result EQUAL 0 OR NOT windows MATCHES "Index File *: *${index_pattern}")
  string(APPEND failures "  the help file has no window that shows the index\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${HELP_FILE} does not match ${PROJECT_FILE}:\n${failures}")
endif()
list(LENGTH expected_files count)
message(STATUS "${HELP_FILE}: ${count} files, all as in the sources")
