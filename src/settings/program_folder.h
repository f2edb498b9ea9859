#pragma once
// The program folder and what the main program keeps in it: its sub-folders, the
// help page, the files written from its own resources, and the private temporary
// folder of the run.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/run_record.h"

namespace zentrova {

class ErrorReporter;

class ProgramFolder {
 public:
  explicit ProgramFolder(std::filesystem::path appPath);

  // App.Path: the folder of the program, without a trailing separator.
  const std::filesystem::path& AppPath() const { return appPath_; }
  // A program file or folder by its given name, found without regard to case;
  // a missing one keeps the given spelling.
  std::filesystem::path File(std::string_view relative) const;
  // The same for a file to be read (a data file): of the spellings of its name, a
  // regular file comes before a folder or FIFO that would hide it.
  std::filesystem::path FileToRead(std::string_view relative) const;

  // The run's temporary folder, ending with "/"; empty before InitTempFolder.
  const std::string& TempFolder() const { return tempFolder_; }

  // Creates "Downloads", "DataFiles" and "HTML" when missing, and writes
  // "HTML/help.htm" from `helpPage` when it does not exist.
  void CreateAppFolders(std::string_view helpPage, ErrorReporter& reporter) const;

  // Makes a new private folder for this run: "zentrova-XXXXXX" in `systemTemp`,
  // in the run's record until DeleteTempFolder, so that what a killed run left
  // there is cleared by a later run; else the program folder's "Temp", emptied
  // and made again (what a killed run left there goes when a later start makes
  // it again). Returns the path that could not be made ("" on success).
  std::string InitTempFolder(const std::filesystem::path& systemTemp);
  // Deletes the run's temporary folder and only that; never an empty or root path.
  void DeleteTempFolder(ErrorReporter& reporter);

  // Writes `bytes` to the program file `relative` only when it does not exist;
  // an existing file, edited or not, is never touched.
  void WriteResourceWhenMissing(std::string_view relative, std::string_view bytes, unsigned mode, int trace,
                                ErrorReporter& reporter) const;

  // The zip tool beside the main program, executable, written when missing.
  void ExtractZipTool(ErrorReporter& reporter) const;
  void ExtractSkinFR(ErrorReporter& reporter) const;
  void ExtractSkinEN(ErrorReporter& reporter) const;

 private:
  std::filesystem::path appPath_;
  std::string tempFolder_;
  platform::RecordedItem tempRecord_;  // the temporary folder in the run's record
};

}  // namespace zentrova
