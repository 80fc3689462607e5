#pragma once

#include <string>
#include <vector>

namespace orvanta::bench {

// Realistic names: Cyrillic, Latin and mixed, with a spread of extensions (and none), all
// distinct before and after conversion.
std::vector<std::string> MakeNames(int count);

// The name each file gets from a conversion.
std::string ConvertedName(const std::string& name);

// Empties (or creates) the folder and fills it with empty files of the given names.
void FillFolder(const std::string& folder, const std::vector<std::string>& names);

// The names in the folder, sorted; names beginning with "." are left out.
std::vector<std::string> ListNames(const std::string& folder);

void RemoveFolder(const std::string& folder);

}  // namespace orvanta::bench
