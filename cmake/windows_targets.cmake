# Windows-only targets: the Win32 services and binding, the program, the Windows-side
# tests, the console-command stubs and the window driver of the end-to-end tests.

set(QUILLMERE_SYSTEM_LIBS advapi32 shell32 user32 gdi32 comctl32 comdlg32 ole32 uuid)

file(GLOB_RECURSE QUILLMERE_WIN32_SOURCES CONFIGURE_DEPENDS src/*_win32.cpp)
list(FILTER QUILLMERE_WIN32_SOURCES EXCLUDE REGEX "src/app/main_win32\\.cpp$")
add_library(quillmere_win32 STATIC ${QUILLMERE_WIN32_SOURCES})
target_link_libraries(quillmere_win32 PUBLIC quillmere_core ${QUILLMERE_SYSTEM_LIBS})

# The resource compiler does not see that the resource script takes in the manifest.
set_source_files_properties(src/app/resources/quillmere.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/resources/quillmere.manifest)

configure_file(src/app/resources/version.h.in ${CMAKE_BINARY_DIR}/generated/version.h @ONLY)
add_executable(quillmere WIN32
  src/app/main_win32.cpp
  src/app/resources/quillmere.rc)
target_include_directories(quillmere PRIVATE ${CMAKE_BINARY_DIR}/generated src/app/resources)
target_link_libraries(quillmere PRIVATE quillmere_win32)
if(MINGW)
  # No link time in the header: the same sources give the same executable. The released
  # program goes without symbols and debugging information, half its size.
  target_link_options(quillmere PRIVATE -municode -mwindows -Wl,--no-insert-timestamp
                      $<$<CONFIG:Release,MinSizeRel>:-s>)
  # Optimised across files at link time, for size: both programs a seventh smaller. Its
  # libraries carry the link-time form beside ordinary code (fat objects), which the tests
  # link. One partition: split into several at -Os, MinGW-w64 GCC 12 stops with an internal
  # error (in binds_to_current_def_p).
  set(QUILLMERE_LTO_COMPILE "$<$<CONFIG:Release,MinSizeRel>:-flto;-ffat-lto-objects>")
  target_compile_options(quillmere_core PRIVATE ${QUILLMERE_LTO_COMPILE})
  target_compile_options(quillmere_win32 PRIVATE ${QUILLMERE_LTO_COMPILE})
  target_compile_options(quillmere PRIVATE ${QUILLMERE_LTO_COMPILE})
  target_link_options(quillmere PRIVATE "$<$<CONFIG:Release,MinSizeRel>:-flto;-flto-partition=one;-Os>")
endif()

# Platform layer on the real API (run under Wine here, natively on Windows).
file(GLOB QUILLMERE_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS tests/windows/*.cpp)
add_executable(windows_tests ${QUILLMERE_WINDOWS_TEST_SOURCES})
# The tests read what screen readers are told through the system's accessibility library.
target_link_libraries(windows_tests PRIVATE quillmere_win32 quillmere_test_support GTest::gtest_main oleacc oleaut32)
add_test(NAME windows_tests COMMAND windows_tests)
# A window program that writes through the console output, started by the tests of it.
add_executable(console_output_probe WIN32 tests/windows/probes/console_output_probe.cpp)
target_link_libraries(console_output_probe PRIVATE quillmere_win32)
if(MINGW)
  target_link_options(console_output_probe PRIVATE -municode)
endif()
add_dependencies(windows_tests console_output_probe)


if(EXISTS ${CMAKE_SOURCE_DIR}/sandbox/stubs/CMakeLists.txt)
  add_subdirectory(sandbox/stubs)
endif()
# What the sandbox opens (`make run`): the program, the command stand-ins and the help files.
add_custom_target(sandbox_programs)
add_dependencies(sandbox_programs quillmere)
if(TARGET command_stub)
  add_dependencies(sandbox_programs command_stub wait_for_program)
endif()
if(TARGET help_file)
  add_dependencies(sandbox_programs help_file help_file_en)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()

# The executable itself: bitness, GUI subsystem, manifest and imports.
math(EXPR QUILLMERE_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
add_test(NAME inspect_quillmere
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/inspect-exe.sh $<TARGET_FILE:quillmere> ${CMAKE_OBJDUMP} ${QUILLMERE_BITS})
