# cmake -DOUTPUT=File.cpp -DFILES="a|b|c" -P EmbedFiles.cmake
# Writes a C++ source whose ArticleFiles() holds the bytes of each file under its name, so the
# server carries its articles wherever it is run from. The files stay the ones to edit.
string(REPLACE "|" ";" files "${FILES}")
set(entries "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND entries "    {\"${name}\", std::string_view(\"${escaped}\", ${size})},\n")
endforeach()
file(WRITE "${OUTPUT}"
"// Made by devserver/EmbedFiles.cmake from devserver/articles: edit those files, not this one.
#include \"ArticleFiles.h\"

namespace zephyl::devserver {
namespace {

constexpr ArticleFile kFiles[] = {
${entries}};

}  // namespace

std::span<const ArticleFile> ArticleFiles() { return kFiles; }

}  // namespace zephyl::devserver
")
