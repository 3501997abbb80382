# What the three stub folders share: their inputs, the g++ -m16 build of the 16-bit stubs,
# and the static library vb_stub_<kind> that embeds a stub in the library.
set(VB_STUB_DIR ${CMAKE_CURRENT_LIST_DIR})

# Methods the stubs leave out: together they would grow each stub by a fifth or more (DOS
# 19972 to 25360 bytes of code, past its 24 KiB limit; Win16 20512 to 26304; Win32 24576
# to 29184), where a tenth is allowed.
set(VB_STUB_LEFT_OUT -DUNLHA_NO_PM1 -DUNLHA_NO_PM2 -DUNLHA_NO_LK7)

# -Oz, register arguments, callee-popped stacks and link-time optimisation keep the stubs small.
set(VB_STUB_M16_FLAGS -m16 -march=i386 -Oz -ffreestanding -fno-pic -fno-pie -fno-exceptions
  -fno-rtti -fno-asynchronous-unwind-tables -fno-stack-protector -fno-threadsafe-statics
  -ffunction-sections -fdata-sections -fno-jump-tables -mregparm=3 -mrtd
  -mpreferred-stack-boundary=2 -flto -std=c++20 -Wall -Wextra -DUNLHA_SMALL ${VB_STUB_LEFT_OUT}
  -I${PROJECT_SOURCE_DIR})

# vb_stub_inputs(<prefix> [folder...]): <prefix>_sources, the *.cpp of the current folder, of
# the given folders and of unlha/core; <prefix>_depends, those and every header of them.
function(vb_stub_inputs prefix)
  if(DEFINED VB_UNLHA_CORE_SOURCES)
    set(sources ${VB_UNLHA_CORE_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/unlha/core/*.cpp)
  endif()
  file(GLOB depends CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/unlha/core/*.h)
  foreach(dir ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
    file(GLOB cpp CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB h CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND sources ${cpp})
    list(APPEND depends ${h})
  endforeach()
  set(${prefix}_sources ${sources} PARENT_SCOPE)
  set(${prefix}_depends ${sources} ${depends} PARENT_SCOPE)
endfunction()

# vb_stub_m16(<elf> <comment> FLAGS <extra flags> SOURCES <files> DEPENDS <files>): links the
# folder's Start.S and the sources by its Stub.ld into <elf>, with a map file beside it.
function(vb_stub_m16 elf comment)
  cmake_parse_arguments(ARG "" "" "FLAGS;SOURCES;DEPENDS" ${ARGN})
  set(start ${CMAKE_CURRENT_SOURCE_DIR}/Start.S)
  set(script ${CMAKE_CURRENT_SOURCE_DIR}/Stub.ld)
  add_custom_command(OUTPUT ${elf}
    COMMAND ${CMAKE_CXX_COMPILER} ${VB_STUB_M16_FLAGS} ${ARG_FLAGS} -nostdlib -static -no-pie
      -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments -Wl,-z,noexecstack
      -Wl,-T,${script} -o ${elf} -Wl,-Map,${elf}.map ${start} ${ARG_SOURCES}
    DEPENDS ${start} ${script} ${ARG_DEPENDS}
    COMMENT ${comment}
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# vb_stub_library(<kind> <source>): the static library vb_stub_<kind> of a generated source.
function(vb_stub_library kind source)
  add_library(vb_stub_${kind} STATIC ${source})
  target_include_directories(vb_stub_${kind} PUBLIC ${PROJECT_SOURCE_DIR})
  set_target_properties(vb_stub_${kind} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endfunction()

# vb_stub_embed(<kind> <exe> <function>): copies <exe> to <build>/stubs for the tests and makes
# vb_stub_<kind>, whose <function>() returns its bytes; a stub of 64 KiB or more is refused.
function(vb_stub_embed kind exe function)
  get_filename_component(name ${exe} NAME)
  set(cpp ${CMAKE_CURRENT_BINARY_DIR}/${function}Image.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${exe} -DOUTPUT=${cpp} -DFUNCTION=${function}
      -DMAX_SIZE=65536 -P ${VB_STUB_DIR}/EmbedStub.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/stubs
    COMMAND ${CMAKE_COMMAND} -E copy ${exe} ${CMAKE_BINARY_DIR}/stubs/${name}
    DEPENDS ${exe} ${VB_STUB_DIR}/EmbedStub.cmake
    VERBATIM)
  vb_stub_library(${kind} ${cpp})
endfunction()
