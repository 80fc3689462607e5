#pragma once

#include <map>
#include <string>

namespace orvanta::test {

// Everything below a folder, by path relative to it: a file's contents, "<folder>" for a
// folder, "<link> target" for a symbolic link (never followed). Two snapshots are equal when
// the trees hold the same names, kinds and bytes.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotTree(const std::string& root);

// Whether the text holds a Russian letter.
bool HasCyrillic(const std::string& text);

}  // namespace orvanta::test
