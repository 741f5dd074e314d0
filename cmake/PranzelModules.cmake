# Helpers shared by every module's CMakeLists.txt.

# pranzel_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per module; its main() (testsupport) fixes the platform
# (offscreen), locale and time zone, then creates the QApplication.
function(pranzel_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    PROPERTIES TIMEOUT 300)
endfunction()

# pranzel_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> CORPUS <dir>)
# With PRANZEL_LIBFUZZER the target links libFuzzer; otherwise it links a replay
# driver and runs every file of the seed corpus as a test, so the target never rots.
function(pranzel_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} fuzz_support)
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

# pranzel_add_form_resources(<target> FORMS <a.dfm> ...)
# Compiles the form texts into binary form streams, embedded in the resource section of
# the library or program that <target> ends up in (platform/components/formresourceblob.h).
# A static library hands the generated object on to whatever links it, since nothing
# refers to the array by name and an archive member would otherwise be left out.
function(pranzel_add_form_resources target)
  cmake_parse_arguments(ARG "" "" "FORMS" ${ARGN})
  if(NOT ARG_FORMS)
    return()
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND pranzel_formc ${output} ${ARG_FORMS}
    DEPENDS pranzel_formc ${ARG_FORMS}
    COMMENT "Compiling form texts of ${target}"
    VERBATIM)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_library(${target}_forms OBJECT ${output})
    set_target_properties(${target}_forms PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${target}_forms>)
    add_dependencies(${target} ${target}_forms)
  else()
    target_sources(${target} PRIVATE ${output})
    set_source_files_properties(${output} PROPERTIES SKIP_AUTOMOC ON)
  endif()
endfunction()

# pranzel_add_version_file(<target> DESCRIPTION <text>)
# Writes the key=value version strings of a program or library beside its file, as
# "<file>.version" (read by GetVersionInfo; Linux files carry no version resource).
function(pranzel_add_version_file target)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
  file(GENERATE OUTPUT $<TARGET_FILE:${target}>.version CONTENT
"CompanyName=Velmora
FileDescription=${ARG_DESCRIPTION}
FileVersion=${PROJECT_VERSION}
InternalName=${target}
LegalCopyright=Velmora
OriginalFilename=$<TARGET_FILE_NAME:${target}>
ProductName=Pranzel
ProductVersion=${PROJECT_VERSION}
")
endfunction()

# pranzel_link_warnings(<dir>)
# Links pranzel_warnings into every compiled target defined in <dir> and below, so a new
# target gets the project's warnings without a line of its own.
function(pranzel_link_warnings dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE pranzel_warnings)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pranzel_link_warnings(${subdir})
  endforeach()
endfunction()

# pranzel_include_roots(<dir>)
# Gives every compiled target defined in <dir> and below the include root of the folder
# that defines it, and nothing else of the tree: "report/dictionary/x.h" is found by
# report_dictionary and by whatever links it, never by a module that does not. A folder's
# root is a staging directory in the build tree holding links to its files and to its
# subfolders (tests/ included), except subfolders that define targets of their own.
# Libraries pass their root on (PUBLIC), programs keep it to themselves.
function(pranzel_include_roots dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  if(targets AND folder)
    pranzel_folder_root(root ${folder})
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
      elseif(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
      elseif(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        target_include_directories(${target} PUBLIC ${root})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pranzel_include_roots(${subdir})
  endforeach()
endfunction()

# pranzel_folder_root(<var> <folder>)
# The staging directory of <folder> (relative to the source root), made or brought up
# to date; a file added to the folder re-runs the configure step through the glob.
function(pranzel_folder_root var folder)
  string(REPLACE "/" "_" name ${folder})
  set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${folder}/*)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      continue()
    endif()
    get_filename_component(leaf ${entry} NAME)
    file(CREATE_LINK ${entry} ${root}/${folder}/${leaf} SYMBOLIC)
  endforeach()
  set(${var} ${root} PARENT_SCOPE)
endfunction()
