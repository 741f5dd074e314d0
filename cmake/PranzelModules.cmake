# Helpers shared by every module's CMakeLists.txt.

# pranzel_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module, run on the offscreen platform with a fixed
# locale and time zone; its main() (testsupport) creates the QApplication.
function(pranzel_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;PRANZEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};PRANZEL_BINARY_DIR=${PROJECT_BINARY_DIR}"
               TIMEOUT 300)
endfunction()

# pranzel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <dir>)
# With PRANZEL_LIBFUZZER the target links libFuzzer; otherwise it links a replay
# driver and runs every file of the seed corpus as a test, so the target never rots.
function(pranzel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(PRANZEL_LIBFUZZER)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE fuzz_replay_main)
    if(ARG_CORPUS)
      add_test(NAME ${name}.replay COMMAND ${name} ${ARG_CORPUS})
      set_tests_properties(${name}.replay PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC" TIMEOUT 300)
    endif()
  endif()
endfunction()
