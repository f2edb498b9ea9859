#pragma once
// A user's tree for the tests of "nothing a user has is lost", and the check they
// make: every file that stood in the tree before a task is found afterwards, with
// its bytes, in the tree or in the trash.
//
// "library" holds loose pictures, an artwork pack, rom archives and rom folders,
// and a picture that cannot be read (a FIFO); "dest" holds other files under the
// same names, one with the same bytes, a folder standing where an archive would
// go, a rom folder and a pack of its own. Every other file holds bytes of its
// own, so finding them again says where it went.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "zip/zip_writer.h"

namespace zentrova::testing {

class UserTree {
 public:
  UserTree() {
    dir.Write("library/pacman.png", "library pacman.png");
    dir.Write("library/Galaga.PNG", "library Galaga.PNG");
    dir.Write("library/unlisted.png", "library unlisted.png");
    ready_ = ::mkfifo((dir / "library/qbert.png").c_str(), 0644) == 0;
    WritePack("library/snap.zip", {{"mslug.png", "pack mslug.png"}, {"pacman.png", "pack pacman.png"}});
    dir.Write("library/pacman.zip", "library pacman.zip");
    dir.Write("library/mslug.zip", "library mslug.zip");
    dir.Write("library/galaga.zip", "library galaga.zip");
    dir.Write("library/pacman/pacman.bin", "library pacman/pacman.bin");
    dir.Write("library/dkong/dkong.bin", "library dkong/dkong.bin");

    dir.Write("dest/pacman.png", "dest pacman.png");
    dir.Write("dest/mslug.png", "dest mslug.png");
    dir.Write("dest/qbert.png", "dest qbert.png");
    dir.Write("dest/pacman.zip", "dest pacman.zip");
    dir.Write("dest/mslug.zip", "library mslug.zip");
    dir.Write("dest/galaga.zip/inside.txt", "dest galaga.zip/inside.txt");
    dir.Write("dest/dkong/dkong.bin", "dest dkong/dkong.bin");
    WritePack("dest/snap.zip", {{"dkong.png", "dest pack dkong.png"}});
    std::filesystem::create_directories(Temp());
    libraryBefore_ = FilesUnder(Library());
    destBefore_ = FilesUnder(Dest());
  }

  std::filesystem::path Library() const { return dir / "library"; }
  std::filesystem::path Dest() const { return dir / "dest"; }
  std::filesystem::path Temp() const { return dir / "temp"; }
  std::filesystem::path TrashFiles() const { return dir / "data/Trash/files"; }
  // The roms as the database lists them.
  static std::vector<std::string> DatabaseRoms() { return {"pacman", "galaga", "mslug", "qbert", "dkong"}; }

  // False when the tree could not be written whole.
  bool Ready() const { return ready_ && libraryBefore_.size() == 9 && destBefore_.size() == 8; }

  // What stood in the tree before and is now neither in the tree nor in the trash.
  std::set<std::string> Lost() const {
    std::set<std::string> now;
    for (const auto& root : {Library(), Dest(), TrashFiles()}) {
      for (const auto& [name, bytes] : FilesUnder(root)) now.insert(bytes);
    }
    std::set<std::string> lost;
    for (const auto* before : {&libraryBefore_, &destBefore_}) {
      for (const auto& [name, bytes] : *before) {
        if (!now.contains(bytes)) lost.insert(name + ": " + bytes);
      }
    }
    return lost;
  }

  // The files of "dest" that are gone with nothing in their place: a task takes a
  // destination file away only to put another in its place.
  std::vector<std::string> LeftEmpty() const {
    std::map<std::string, std::string> now = FilesUnder(Dest());
    std::vector<std::string> gone;
    for (const auto& [name, bytes] : destBefore_) {
      if (!now.contains(name)) gone.push_back(name);
    }
    return gone;
  }

  // Whether the task changed the tree at all: the check that it ran.
  bool Changed() const { return FilesUnder(Library()) != libraryBefore_ || FilesUnder(Dest()) != destBefore_; }

  TempDir dir;

 private:
  void WritePack(const std::string& pack, const std::map<std::string, std::string>& pictures) {
    zip::ZipWriter writer;
    for (const auto& [name, bytes] : pictures) {
      writer.FileAdd(dir.Write("packs/" + pack + "/" + name, bytes).string(), zip::kBareName);
    }
    ready_ = writer.WriteZip((dir / pack).string(), true) && ready_;
    std::filesystem::remove_all(dir / "packs");
  }

  ScopedTrash trash_{dir / "data"};
  bool ready_ = true;
  std::map<std::string, std::string> libraryBefore_;
  std::map<std::string, std::string> destBefore_;
};

}  // namespace zentrova::testing
