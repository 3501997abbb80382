# vb_library(NAME [QT] DEPS ...): a static library of every source in the calling folder.
function(vb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# vb_test(NAME DEPS ... [PROPERTIES ...]): one GoogleTest program of every .cpp in the calling folder.
# Each test runs offscreen with its own temporary home, settings, drive table and system folder
# (set up by the test main in tests/support, which also sets VB_BUILD_DIR and VB_SOURCE_DIR).
# With QT, the test main creates a QApplication (offscreen) before the tests run.
function(vb_test name)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "DEPS;PROPERTIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vb_qtestmain)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vb_testmain)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ARG_PROPERTIES})
endfunction()
