#include "frontend/layout_swap.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <system_error>

#include "platform/file_operations.h"
#include "platform/folder_listing.h"
#include "platform/owned_fd.h"
#include "platform/path_names.h"
#include "platform/recorded_folder.h"
#include "platform/run_record.h"
#include "platform/temporary_name.h"
#include "platform/trash.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 160;

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// An entry of a folder: a link is told apart, and a folder or a file is what
// the entry leads to, links followed.
struct Entry {
  fs::path path;
  bool link = false;
  bool folder = false;
  bool file = false;
};

// A folder's entries by their names in lower case; a user's folder may hold
// names that differ only by case, so one name may have several.
std::multimap<std::string, Entry> NamesOf(const fs::path& folder, std::error_code& ec) {
  std::multimap<std::string, Entry> names;
  platform::OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::optional<std::vector<std::string>> listed;
  if (open) listed = platform::NamesInFolder(open.get());
  if (!listed) {
    ec = std::error_code(errno, std::system_category());
    return names;
  }
  for (std::string& name : *listed) {
    Entry entry{folder / name};
    struct stat st {};
    entry.link = ::fstatat(open.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    if (::fstatat(open.get(), name.c_str(), &st, 0) == 0) {
      entry.folder = S_ISDIR(st.st_mode);
      entry.file = S_ISREG(st.st_mode);
    }
    names.emplace(platform::AsciiLower(name), std::move(entry));
  }
  return names;
}

void CarryLevel(const fs::path& old, const fs::path& staged, int depth, CarriedOver& result) {
  if (depth > kMaxDepth) {
    result.error = old.string() + " lies too many folders deep";
    return;
  }
  std::error_code ec;
  std::multimap<std::string, Entry> stagedNames = NamesOf(staged, ec);
  std::multimap<std::string, Entry> oldNames;
  if (!ec) oldNames = NamesOf(old, ec);
  if (ec) {
    result.error = "cannot read " + old.string() + ": " + ec.message();
    return;
  }
  for (const auto& [lower, entry] : stagedNames) {
    auto match = oldNames.find(lower);
    if (match == oldNames.end() || match->second.link) {
      result.changed = true;
    } else if (entry.folder != match->second.folder) {
      result.clash = match->second.path;
      result.error = match->second.path.string() +
                     (entry.folder ? " is a file where the zip has a folder" : " is a folder where the zip has a file");
      return;
    } else if (!entry.folder) {
      result.changed = result.changed || !platform::SameFileBytes(entry.path, match->second.path);
    } else {
      CarryLevel(match->second.path, entry.path, depth + 1, result);
      if (!result.error.empty()) return;
    }
  }
  for (const auto& [lower, entry] : oldNames) {
    if (stagedNames.count(lower) || entry.link) continue;
    if (!entry.folder && !entry.file) continue;
    if (platform::PlatformResult copied = platform::CopyItem(entry.path, staged / entry.path.filename()); !copied) {
      result.error = copied.error;
      return;
    }
  }
}

// A new folder of ours in `layouts` for the old layouts set aside, named with
// this run's tag and held in this run's record by `record`.
fs::path MakeAsideFolder(const fs::path& layouts, platform::RecordedItem& record, LayoutSwap& result) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = layouts / platform::AsideFolderName();
    if (platform::MakeRecordedHolder(folder, record)) return folder;
    if (errno == EEXIST) continue;  // a user's item made under that very name
    result.why.err = errno;
    result.error = "cannot write into " + layouts.string() + ": " + std::generic_category().message(result.why.err);
    return {};
  }
  result.error = "cannot write into " + layouts.string() + ": every name for a folder of old layouts is taken";
  return {};
}

struct Step {
  fs::path aside;  // where the old item waits, empty when none stood there
  platform::RecordedItem setAside;  // the old item in this run's record while it waits
  bool newIn = false;
  bool oldAside = false;
  bool trashed = false;
};

// Puts the first `count` moves back as they were; what cannot go back is named.
std::string PutBack(const std::vector<LayoutMove>& moves, std::vector<Step>& steps, size_t count) {
  std::string trouble;
  for (size_t i = count; i-- > 0;) {
    Step& step = steps[i];
    if (step.newIn) {
      if (platform::PlatformResult back = platform::MoveItem(moves[i].target, moves[i].staged); !back) {
        trouble += "; " + back.error;
        continue;  // the old one cannot take its place back
      }
      step.newIn = false;
    }
    if (step.oldAside) {
      if (platform::PlatformResult back = platform::MoveItem(step.aside, moves[i].target); !back) {
        trouble += "; " + back.error + " (it is kept as " + step.aside.string() + ")";
        continue;
      }
      step.oldAside = false;
      step.setAside.Done();
    }
  }
  return trouble;
}

}  // namespace

CarriedOver CarryOverOldFiles(const fs::path& old, const fs::path& staged) {
  CarriedOver result;
  CarryLevel(old, staged, 0, result);
  result.ok = result.error.empty();
  return result;
}

LayoutSwap SwapInLayouts(const std::vector<LayoutMove>& moves, const fs::path& layouts,
                         const LayoutSwapStep& afterStep) {
  LayoutSwap result;
  std::vector<Step> steps(moves.size());
  fs::path asideFolder;
  platform::RecordedItem holder;
  for (const LayoutMove& move : moves) {
    if (asideFolder.empty() && Exists(move.target)) {
      asideFolder = MakeAsideFolder(layouts, holder, result);
      if (asideFolder.empty()) return result;
    }
  }
  for (size_t i = 0; i < moves.size(); ++i) {
    Step& step = steps[i];
    if (Exists(moves[i].target)) {
      step.aside = asideFolder / moves[i].target.filename();
      step.setAside = platform::RecordSetAside(moves[i].target, step.aside);
      if (platform::PlatformResult set = platform::MoveItem(moves[i].target, step.aside); !set) {
        result.why = set.failure;
        result.error = set.error + PutBack(moves, steps, i);
        break;
      }
      step.oldAside = true;
      if (afterStep) afterStep(moves[i].target, false);
    }
    if (platform::PlatformResult in = platform::MoveItem(moves[i].staged, moves[i].target); !in) {
      result.why = in.failure;
      result.error = in.error + PutBack(moves, steps, i + 1);
      break;
    }
    step.newIn = true;
    if (afterStep) afterStep(moves[i].target, true);
  }
  if (result.error.empty()) {
    size_t trashed = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      Step& step = steps[i];
      if (!step.oldAside) continue;
      // Recorded where the user had it, so that a restore brings the layout back there.
      platform::PlatformResult gone = platform::MoveToTrashAs(step.aside, moves[i].target);
      if (gone) {
        ++trashed;
        step.oldAside = false;
        step.setAside.Done();
        continue;
      }
      if (trashed == 0) {
        result.trashRefused = true;
        result.error = "the trash cannot keep the old layouts, so none is replaced (" + gone.error + ")" +
                       PutBack(moves, steps, steps.size());
      } else {
        result.kept = asideFolder;
        result.error = "the layouts are installed, but the trash cannot keep every old one (" + gone.error +
                       "): they are kept in " + asideFolder.string();
      }
      break;
    }
  }
  std::error_code ec;
  if (!asideFolder.empty() && fs::is_empty(asideFolder, ec)) (void)platform::DeletePermanently(asideFolder);
  result.ok = result.error.empty();
  return result;
}

}  // namespace zentrova
