# Turns a file into a C++ source defining a function that returns its bytes,
# as text (KIND=text, std::string_view) or as bytes (KIND=bytes,
# std::span<const std::uint8_t>).
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -DHEADER=folder/name.h -DKIND=text|bytes -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(KIND STREQUAL "text")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," items "${hex}")
  string(REGEX REPLACE "(('[^']*',){16})" "\\1\n" items "${items}")
  set(array "const char data[${size}]")
  set(result "std::string_view ${FUNCTION}() { return {data, sizeof data}; }")
elseif(KIND STREQUAL "bytes")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," items "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" items "${items}")
  set(array "const std::uint8_t data[${size}]")
  set(result "std::span<const std::uint8_t> ${FUNCTION}() { return data; }")
else()
  message(FATAL_ERROR "embed.cmake: KIND must be text or bytes")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} at build time; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\n${array} = {\n${items}\n};\n}  // namespace\n\n"
  "${result}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
