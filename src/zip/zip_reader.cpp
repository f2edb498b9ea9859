/*
 * Opens one archive, reads its central directory, refuses it when entries overlap, and keeps the
 * positions of its non-folder entries as the 1-based listing. An extraction first resets the
 * per-call state in BeginExtraction and opens the destination. Each entry is then checked in turn
 * (name, link, encryption, method, folder, clash, existing file, gate, where its data lies) and
 * decoded into an EntryFile that is committed only after the whole entry was written. Every
 * failure goes through the Fail helpers, which record the entry's listing name and decide whether
 * the fault is the destination's, the archive file's disk's, or the archive's.
 */
#include "zip/zip_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>
#include <cerrno>
#include <cmath>

#include "zip/destination.h"
#include "zip/entry_gate.h"
#include "zip/entry_name.h"
#include "zip/entry_ranges.h"

namespace zentrova::zip {

namespace {

// An empty path is refused before stat, and a folder counts as missing, so ZipOpen reports error
// 10 instead of trying to open it.
bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The size check keeps a lone "/" as the root. For example "out//" becomes "out", while an empty
// input stays empty and BeginExtraction reports it as no destination.
std::string WithoutTrailingSeparator(std::string_view folder) {
  std::string out(folder);
  while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  return out;
}

// i / count * 100 to the nearest whole number, halves to even.
int PercentOf(int64_t i, int64_t count) {
  // A count of 0 gives 100. With 2 of 3 done, 66.67 gives 67; with 1 of 8 done, 12.5 gives 12.
  if (count <= 0) return 100;
  return static_cast<int>(std::nearbyint(static_cast<double>(i) / static_cast<double>(count) * 100.0));
}

// True when a folder (not a link to one) stands at `name` in `folderFd`.
bool IsFolderAt(int folderFd, const std::string& name) {
  struct stat st {};
  // With AT_SYMLINK_NOFOLLOW, a link that points to a folder is not taken for one.
  return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// The failure that is the system's reason `err` alone.
platform::PlatformFailure SystemReason(int err) {
  // Only err is set; every other field keeps its default.
  platform::PlatformFailure why;
  why.err = err;
  return why;
}

}  // namespace

ZipReader::ZipReader(ZipReaderEvents& events, zentrova::Progress& progress) : events_(events), progress_(progress) {}

ZipReader::~ZipReader() { ZipClose(); }

std::string ZipReader::ZLibVersion() { return zlibVersion(); }

bool ZipReader::ZipOpen(const std::string& ZipPath) {
  events_.Status("Ouverture du Zip");
  // Closing first drops the previous directory and listing, so nothing from an earlier archive
  // stays listed if this open fails.
  ZipClose();
  archiveUnread_ = false;
  archiveReadError_ = 0;
  if (!IsExistingFile(ZipPath)) {
    events_.ZipError(kErrMissing, "Le fichier " + ZipPath + " n'existe pas");
    return false;
  }
  int openError = 0;
  if (!file_.Open(ZipPath, &openError)) {
    // ENODEV is reported as the file's nature, not as a disk failure, so archiveUnread_ stays
    // false.
    if (openError == ENODEV) {
      events_.ZipError(kErrCannotOpen, "Le fichier " + ZipPath + " n'est pas un fichier ordinaire");
      return false;
    }
    archiveUnread_ = true;
    archiveReadError_ = openError;
    events_.ZipError(kErrCannotOpen, "Impossible d'ouvrir le fichier " + ZipPath + Reason(openError));
    return false;
  }
  progress_.Tick(0);
  // The Tick result is ignored here, so a cancel does not cut an open short; Tick only yields
  // between records.
  DirectoryStatus status = ReadZipDirectory(file_, directory_, [this] { progress_.Tick(0); });
  // A directory the disk would not give back whole proves nothing of the archive.
  if (const int readError = file_.ReadError(); readError != 0) {
    file_.Close();
    directory_ = ZipDirectory{};
    FailToRead(nullptr, ZipPath, readError);
    return false;
  }
  if (status != DirectoryStatus::Ok) {
    file_.Close();
    directory_ = ZipDirectory{};
    if (status == DirectoryStatus::MultiDisk) {
      events_.ZipError(kErrMultiDisk, "Le fichier " + ZipPath + " est une archive en plusieurs volumes");
    } else {
      events_.ZipError(kErrNotZip, "Le fichier " + ZipPath + " n'est pas un fichier Zip");
    }
    return false;
  }
  // Overlapping entries refuse the whole archive, not just the entries involved.
  if (HasOverlappingEntries(directory_)) {
    file_.Close();
    directory_ = ZipDirectory{};
    events_.ZipError(kErrOverlappingEntries,
                     "Les entrées du fichier " + ZipPath + " se chevauchent : l'archive est refusée");
    return false;
  }
  // path_ is set only once every check has passed; FailDamaged and the output limit text name the
  // archive through it.
  path_ = ZipPath;
  events_.Status("Zip ouvert");
  for (size_t i = 0; i < directory_.entries.size(); ++i) {
    if (!directory_.entries[i].IsFolder()) listed_.push_back(i);
  }
  // A damaged directory still opens: the error is only an event, and the entries read before the
  // break stay listed.
  if (directory_.damaged) {
    events_.ZipError(kErrDirectoryDamaged, "Le répertoire du fichier " + ZipPath + " est endommagé");
  }
  return true;
}

void ZipReader::ZipClose() {
  if (file_.IsOpen()) {
    file_.Close();
    events_.Status("Zip fermé");
  }
  directory_ = ZipDirectory{};
  listed_.clear();
  path_.clear();
}

const CentralEntry* ZipReader::Listed(int64_t Index) const {
  if (Index < 1 || Index > FileCount()) return nullptr;
  // For entries [folder "a/", file "a/b"], listed_ is {1}, so Listed(1) is "a/b" and Listed(2) is
  // null.
  return &directory_.entries[listed_[static_cast<size_t>(Index - 1)]];
}

std::string ZipReader::filename(int64_t Index) const {
  const CentralEntry* e = Listed(Index);
  return e ? ListingName(e->rawName) : std::string();
}

uint64_t ZipReader::FileCompressedSize(int64_t Index) const {
  const CentralEntry* e = Listed(Index);
  return e ? e->compressedSize : 0;
}

uint64_t ZipReader::FileUncompressedSize(int64_t Index) const {
  const CentralEntry* e = Listed(Index);
  return e ? e->uncompressedSize : 0;
}

DosDateTime ZipReader::FileDateAndTime(int64_t Index) const {
  const CentralEntry* e = Listed(Index);
  return e ? FromDos(e->dosDate, e->dosTime) : DosDateTime{};
}

ZipEntryInfo ZipReader::EntryInfo(int64_t Index) const {
  const CentralEntry* e = Listed(Index);
  if (!e) return {};
  return {ListingName(e->rawName), e->compressedSize, e->uncompressedSize, e->dosDate, e->dosTime};
}

void ZipReader::Fail(const CentralEntry& entry, int number, const std::string& description) {
  // Every failure of an entry lands in failed_, and ExtractAllFiles returns false while it is not
  // empty.
  failed_.push_back(ListingName(entry.rawName));
  events_.ZipError(number, description);
}

void ZipReader::Fail(const CentralEntry* entry, int number, const std::string& description) {
  if (entry) {
    Fail(*entry, number, description);
  } else {
    events_.ZipError(number, description);
  }
}

std::string ZipReader::Reason(int err) {
  return err != 0 ? " (" + events_.FailureWords(SystemReason(err)) + ")" : std::string();
}

std::string ZipReader::Reason(const platform::PlatformFailure& why) {
  // The system's words alone where there are some: the description names the file already.
  if (why.err != 0) return Reason(why.err);
  // When `why` carries no errno value, its whole description is used, unless it is empty.
  return why.IsEmpty() ? std::string() : " (" + events_.FailureWords(why) + ")";
}

void ZipReader::FailToRead(const CentralEntry* entry, const std::string& path, int err) {
  // Only the first read error is kept as the reason; later ones still set the flag.
  archiveUnread_ = true;
  if (archiveReadError_ == 0) archiveReadError_ = err;
  Fail(entry, kErrCannotRead, "Impossible de lire le fichier " + path + Reason(err));
}

void ZipReader::FailDamaged(const CentralEntry& entry, const std::string& listing) {
  // A read the system refused proves nothing of the entry, so it is reported as error 23 rather
  // than as damage.
  if (const int readError = file_.ReadError(); readError != 0) {
    FailToRead(&entry, path_, readError);
  } else {
    Fail(entry, kErrEntryDamaged, "Le fichier " + listing + " est endommagé");
  }
}

void ZipReader::FailAtDestination(const CentralEntry* entry, int number, const std::string& description, int err) {
  // Only the first failure's err is kept, even when that err is 0.
  if (!destinationFailed_) destinationError_ = err;
  destinationFailed_ = true;
  Fail(entry, number, description);
}

void ZipReader::FailFolder(const CentralEntry& entry, const std::vector<std::string>& folders, const std::string& shown,
                           int err) {
  // A folder is refused as ENOTDIR where a file of that name stands.
  if (std::string file = err == ENOTDIR ? own_.FileInTheWay(folders) : std::string(); !file.empty()) {
    // An archive file standing where a folder should be is the archive's clash (error 24), so
    // destinationFailed_ stays untouched.
    Fail(entry, kErrEntriesClash,
         "Le fichier " + file + " de l'archive est à la place du dossier de " + ListingName(entry.rawName) +
             " : l'entrée n'est pas extraite");
    return;
  }
  FailAtDestination(&entry, kErrCannotCreateFolder, "Impossible de créer le répertoire " + shown + Reason(err), err);
}

bool ZipReader::BeginExtraction(std::string_view FolderPath, Destination& destination) {
  // All per-call results are cleared before any check, so a refused call leaves none from the
  // previous extraction.
  failed_.clear();
  keptOld_.clear();
  extracted_.clear();
  own_.Clear();
  cancelled_ = false;
  destinationFailed_ = false;
  destinationError_ = 0;
  archiveUnread_ = false;
  archiveReadError_ = 0;
  events_.Status("Début d'extraction");
  if (!ZipIsOpen()) {
    events_.ZipError(kErrNoArchiveOpen, "Il n'y a pas de fichier Zip ouvert");
    return false;
  }
  std::string folder = WithoutTrailingSeparator(FolderPath);
  if (folder.empty()) {
    events_.ZipError(kErrNoDestination, "Aucun dossier de destination");
    return false;
  }
  if (int err = destination.Open(folder); err != 0) {
    FailAtDestination(nullptr, kErrCannotCreateFolder, "Impossible de créer le répertoire " + folder + Reason(err),
                      err);
    return false;
  }
  return true;
}

bool ZipReader::WithinOutputLimit(uint64_t declared) {
  // With the default 4 GiB limit, entries declaring 5 GiB in total are refused with error 21
  // before any byte is written.
  if (outputLimit_ == 0 || declared <= outputLimit_) return true;
  events_.ZipError(kErrOutputLimit, "Le fichier " + path_ + " donnerait " + MegabyteText(declared, Rounding::Up) +
                                        ", plus que la limite de " + MegabyteText(outputLimit_, Rounding::Down));
  return false;
}

bool ZipReader::ExtractAllFiles(std::string_view FolderPath, bool PreservePath, bool Overwrite) {
  Destination destination;
  if (!BeginExtraction(FolderPath, destination)) return false;
  if (!WithinOutputLimit(DeclaredOutputSize(directory_))) return false;
  std::string folder = WithoutTrailingSeparator(FolderPath);
  int64_t count = FileCount();
  int64_t done = 0;
  // The walk follows the directory's order, not the listing. Folder entries are made only with
  // PreservePath and do not count toward progress. A failed entry does not stop the walk; only a
  // cancel does.
  for (const CentralEntry& entry : directory_.entries) {
    if (entry.IsFolder()) {
      if (PreservePath) MakeFolderEntry(entry, destination, folder);
      continue;
    }
    EntryOutcome outcome = ExtractEntry(entry, destination, folder, PreservePath, Overwrite);
    ++done;
    events_.Progress(PercentOf(done, count));
    // A false Tick is the caller's cancel; it is read after each file entry.
    if (outcome == EntryOutcome::Cancelled || !progress_.Tick(0)) {
      cancelled_ = true;
      return false;
    }
  }
  events_.Status("Extraction terminée");
  return failed_.empty() && !directory_.damaged;
}

bool ZipReader::ExtractSingleFile(int64_t Filenumber, std::string_view FolderPath, bool PreservePath, bool Overwrite) {
  Destination destination;
  if (!BeginExtraction(FolderPath, destination)) return false;
  const CentralEntry* entry = Listed(Filenumber);
  if (entry && !WithinOutputLimit(entry->uncompressedSize)) return false;
  // Without a listed entry the outcome stays Failed, so the call returns false after
  // Progress(100).
  EntryOutcome outcome = EntryOutcome::Failed;
  if (entry) outcome = ExtractEntry(*entry, destination, WithoutTrailingSeparator(FolderPath), PreservePath, Overwrite);
  events_.Progress(100);
  if (outcome == EntryOutcome::Cancelled) {
    cancelled_ = true;
    return false;
  }
  events_.Status("Extraction terminée");
  return outcome == EntryOutcome::Done;
}

void ZipReader::MakeFolderEntry(const CentralEntry& entry, Destination& destination, const std::string& folderPath) {
  EntryPath path;
  NameProblem problem = SplitEntryName(entry.rawName, path);
  if (problem != NameProblem::None) {
    Fail(entry, kErrNameRefused, "Nom de fichier refusé : " + ListingName(entry.rawName));
    return;
  }
  if (destination.Folder(path.folders, true) < 0) {
    const int err = errno;
    FailFolder(entry, path.folders, folderPath + "/" + JoinPath(path.folders, {}), err);
    return;
  }
  // Recording the folder lets a later file of the same name be refused as a clash instead of
  // meeting the folder.
  own_.FolderMade(path.folders);
}

ZipReader::EntryOutcome ZipReader::ExtractEntry(const CentralEntry& entry, Destination& destination,
                                                const std::string& folderPath, bool PreservePath, bool Overwrite) {
  std::string listing = ListingName(entry.rawName);
  EntryPath path;
  // Checks that need no disk come first, so a refused entry makes no folder at the destination.
  if (SplitEntryName(entry.rawName, path) != NameProblem::None || path.file.empty()) {
    Fail(entry, kErrNameRefused, "Nom de fichier refusé : " + listing);
    return EntryOutcome::Failed;
  }
  // Without PreservePath, "x/a.txt" and "y/a.txt" both target "a.txt" in the destination.
  if (!PreservePath) path.folders.clear();
  std::string relative = JoinPath(path.folders, path.file);
  std::string target = folderPath + "/" + relative;
  if (entry.IsLink()) {
    Fail(entry, kErrLink, "Le lien " + listing + " n'est pas extrait");
    return EntryOutcome::Failed;
  }
  if (entry.IsEncrypted()) {
    Fail(entry, kErrEncrypted, "Le fichier " + listing + " est crypté");
    return EntryOutcome::Failed;
  }
  if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
    Fail(entry, kErrMethod, "La méthode de compression pour " + listing + " n'est pas supportée");
    return EntryOutcome::Failed;
  }
  events_.Status("Extraction ...\\" + relative);

  int folderFd = destination.Folder(path.folders, true);
  if (folderFd < 0) {
    // errno is read at once, before any other call can change it.
    const int err = errno;
    FailFolder(entry, path.folders, folderPath + (path.folders.empty() ? "" : "/") + JoinPath(path.folders, {}), err);
    return EntryOutcome::Failed;
  }
  // For example, when file "a/b" already made folder "a", a later file "a" is refused here.
  if (own_.IsOwnFolder(path.folders, path.file) && IsFolderAt(folderFd, path.file)) {
    Fail(entry, kErrEntriesClash,
         "Le fichier " + listing + " serait à la place d'un dossier de l'archive : l'entrée n'est pas extraite");
    return EntryOutcome::Failed;
  }
  if (!Overwrite && ExistsIn(folderFd, path.file)) {
    // EEXIST is passed so that DestinationError reports it.
    FailAtDestination(&entry, kErrExists, "Le fichier " + target + " existe déjà", EEXIST);
    return EntryOutcome::Failed;
  }
  if (gate_ != nullptr && !gate_->MayWrite(relative)) {
    Fail(entry, kErrRefusedByGate,
         "Le fichier " + target + " serait un fichier déjà extrait : " + listing + " n'est pas extrait");
    return EntryOutcome::Failed;
  }

  // The local header only tells where the data starts; sizes and CRC come from the directory.
  unsigned char local[kLocalHeaderSize];
  uint64_t dataOffset = 0;
  // The bounds are tested before ReadAt, which short-circuits past them. Example: header at 100,
  // name length 5, extra length 0 gives data at 135; with dataLimit 1000 a compressed size of 900
  // exceeds the 865 bytes left, so the entry is damaged. The first comparison keeps the
  // subtraction from wrapping.
  bool placed = !entry.badExtra && entry.localHeaderOffset < directory_.dataLimit &&
                file_.ReadAt(entry.localHeaderOffset, local, sizeof local) && Get32(local) == kLocalHeaderSignature;
  if (placed) {
    dataOffset = entry.localHeaderOffset + kLocalHeaderSize + Get16(local + 26) + Get16(local + 28);
    placed = dataOffset <= directory_.dataLimit && entry.compressedSize <= directory_.dataLimit - dataOffset;
  }
  if (!placed) {
    FailDamaged(entry, listing);
    return EntryOutcome::Failed;
  }

  EntryFile out;
  if (int err = out.Create(folderFd, path.file); err != 0) {
    platform::PlatformFailure why = out.failure();
    // Create may return an errno value that the failure itself lacks; it is filled in so
    // DestinationError has a reason.
    if (why.err == 0) why.err = err;
    FailAtDestination(&entry, kErrCannotWrite, "Impossible d'écrire le fichier " + target + Reason(why), why.err);
    return EntryOutcome::Failed;
  }
  // The decoder reads from dataOffset, hands its output to out.Write and ticks progress so a
  // cancel is seen during a long entry.
  DataResult result = decoder_.Decode(
      file_, dataOffset, entry, [&out](const char* data, size_t size) { return out.Write(data, size); },
      [this] { return progress_.Tick(0); });
  switch (result) {
    case DataResult::Ok:
      break;
    case DataResult::Cancelled:
      return EntryOutcome::Cancelled;
    // A checksum mismatch is the archive's fault, while a failed write is the destination's.
    case DataResult::CrcMismatch:
      Fail(entry, kErrChecksum, "Erreur de checksum dans " + target);
      return EntryOutcome::Failed;
    case DataResult::WriteFailed:
      FailAtDestination(&entry, kErrCannotWrite, "Impossible d'écrire le fichier " + target + Reason(out.failure()),
                        out.failure().err);
      return EntryOutcome::Failed;
    case DataResult::UnknownMethod:
      Fail(entry, kErrMethod, "La méthode de compression pour " + listing + " n'est pas supportée");
      return EntryOutcome::Failed;
    // Every other result counts as damage, or as a read failure when the archive file's disk
    // refused a read.
    default:
      FailDamaged(entry, listing);
      return EntryOutcome::Failed;
  }
  // The DOS date becomes the file's time; a word pair naming no real day gives -1.
  switch (out.Commit(TimeOfDos(FromDos(entry.dosDate, entry.dosTime)))) {
    // An old file moved to the trash still counts as extracted, so the entry is recorded in both
    // lists.
    case EntryFile::CommitResult::KeptOld:
      keptOld_.push_back(relative);
      [[fallthrough]];
    case EntryFile::CommitResult::Done:
      extracted_.push_back(relative);
      // The entry is recorded and reported to the gate only after it was committed, so a failed
      // entry never blocks a later one.
      own_.Written(path.folders, path.file);
      if (gate_ != nullptr) gate_->Written(relative);
      return EntryOutcome::Done;
    // The old file stays in place and the entry fails with error 12.
    case EntryFile::CommitResult::CannotReplace:
      FailAtDestination(&entry, kErrCannotDelete,
                        "Ne peut pas remplacer le fichier " + target + " (" + events_.FailureWords(out.failure()) +
                            ") : l'entrée n'est pas extraite",
                        out.failure().err);
      return EntryOutcome::Failed;
    default:
      FailAtDestination(&entry, kErrCannotWrite, "Impossible d'écrire le fichier " + target + Reason(out.failure()),
                        out.failure().err);
      return EntryOutcome::Failed;
  }
}

}  // namespace zentrova::zip
