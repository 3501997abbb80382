# cmake -DINPUT=stub.exe -DOUTPUT=file.cpp -DFUNCTION=Win32Stub -DMAX_SIZE=n -P EmbedStub.cmake
# Writes a source file whose function returns the stub's bytes, after checking its size.
file(SIZE ${INPUT} size)
if(MAX_SIZE AND size GREATER_EQUAL MAX_SIZE)
  message(FATAL_ERROR "${INPUT} is ${size} bytes; it must stay under ${MAX_SIZE}")
endif()
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT}.\n"
"#include \"unlha/stubs/StubImage.h\"\n\n"
"namespace unlha::stubs {\n"
"namespace {\n"
"const unsigned char kImage[] = {\n${bytes}\n};\n"
"}\n\n"
"StubImage ${FUNCTION}() { return {kImage, sizeof kImage}; }\n\n"
"} // namespace unlha::stubs\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
