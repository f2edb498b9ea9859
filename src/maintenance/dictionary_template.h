#pragma once
// The template of the translation dictionary, written when the user wants to
// edit a dictionary that does not exist yet. It lists, each waiting for its
// translation ("word = "), the category and genre names and the players values
// of the data files named in the settings, plus example lines for History.dat.
// Data files that are missing or unreadable add nothing; their section is still
// written with its heading.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class SettingsStore;

// Appends "value = " for every "key=value" line outside the sections that hold
// no words to translate ([VerAdded], [Year], [Driver], ... compared in capitals).
void CollectIniValues(std::string_view ini, std::vector<std::string>& words);

// Appends "name = " for every section line except "[ROOT_FOLDER]" and
// "[FOLDER_SETTINGS]"; a section without a name adds nothing.
void CollectIniSections(std::string_view ini, std::vector<std::string>& words);

// The whole template, lines ended by CR LF; `programVersion` as in the heading
// "; Zentrova v2.20".
std::string ComposeTranslateDictionary(const SettingsStore& settings, std::string_view programVersion);

// Writes the template to `file` (atomically, replacing any file of that name).
// Empty text on success, else what went wrong.
[[nodiscard]] std::string WriteTranslateDictionary(const std::filesystem::path& file, const SettingsStore& settings,
                                                   std::string_view programVersion);

}  // namespace zentrova
