/*
 * Points the content reader at a folder, then proves the choice by looking for the item catalogue.
 */
#include "app/ContentCheck.h"

#include "gameplay/generator/MapItemConfigDatabase.h"
#include "platform/io/ContentFolder.h"

namespace Pennfold::App {

std::string UseContentFolder(const std::string& chosen) {
    Platform::ContentFolder::SetRoot(chosen);
    Platform::ValueResult<std::filesystem::path> root = Platform::ContentFolder::Root();
    if (!root.ok) {
        return chosen.empty() ? root.message : "--content-dir " + chosen + ": " + root.message;
    }
    const std::string catalogue = Gameplay::MapItemConfigDatabase::ContentPath;
    // The catalogue's path is passed without its extension; only the message adds it. The
    // --content-dir hint is dropped when a folder was already chosen.
    if (!Platform::ContentFolder::Exists(catalogue)) {
        return "the content folder \"" + root.value.string() + "\" is not the game's: it has no " + catalogue +
               ".json" + (chosen.empty() ? "; give the right one with --content-dir DIR" : "");
    }
    return {};
}

} // namespace Pennfold::App
