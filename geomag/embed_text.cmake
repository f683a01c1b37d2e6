# Turns a text file into a C++ source defining a function that returns it.
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -DHEADER=folder/name.h -P embed_text.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} at build time; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace {\nconst char text[${size}] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::string_view ${FUNCTION}() { return {text, sizeof text}; }\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
