#pragma once

// The names that a block of a schema table declares (the first token of each
// of its lines), read from the source tree, so that a table of test cases can
// be held against the table the library is generated from.

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace SchemaNames {

// Every name of the block `block` of schema/<file>.
inline std::set<std::wstring> Of(const std::string& file, const std::string& block) {
  const std::string path = std::string(KY_SCHEMA_DIR) + "/" + file;
  std::ifstream in(path);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  std::set<std::wstring> names;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream tokens(line);
    std::string first;
    if (!(tokens >> first))
      continue;
    if (line[0] != ' ') {
      inBlock = first == block;
      continue;
    }
    if (inBlock)
      names.insert(std::wstring(first.begin(), first.end()));
  }
  return names;
}

} // namespace SchemaNames
