#pragma once

#include <string>

namespace Pennfold::App {

// Chooses the folder the game reads its shipped content from - `chosen` (--content-dir) when it is
// given, else the one the content folder locates - and checks that it is the game's: that it holds
// the item catalogue every board is built from. Returns an error text that names the folder (or
// where it was looked for) and what is missing; empty when the content can be used.
std::string UseContentFolder(const std::string& chosen);

} // namespace Pennfold::App
