# Turns a binary file into a C++ source defining deviation_map_block().
#   cmake -DINPUT=file -DOUTPUT=file.cpp -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} at build time; do not edit.\n"
  "#include \"northdev/deviation_map_block.h\"\n\n"
  "namespace {\nconst std::uint8_t block[${size}] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::span<const std::uint8_t> deviation_map_block() { return block; }\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
