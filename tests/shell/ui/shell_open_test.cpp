/*
 * Tests how ShellOpen reports trouble. Each case puts a folder holding only a script named
 * kDesktopOpener on the PATH, or nothing at all, opens an existing or a missing file, and waits
 * for a message box. It checks that the text starts with the language's lead and the target, and
 * contains the expected reason, in English and in French.
 */
#include "shell/ui/shell_open.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "shell/ui/message_box.h"
#include "shell/ui/ui_test_support.h"

namespace zentrova {
namespace {

struct OpenCase {
  const char* what;
  const char* opener;  // the stand-in's script, nullptr for none on the PATH
  bool existingFile;   // the target is a file that exists, else a missing one
  const char* said;    // part of the message, "" for none
  const char* french;  // the same part in a French interface
};

TEST(ShellOpen, TellsTheUserWhenTheOpenerIsMissingOrFailsInTheInterfaceLanguage) {
  testing::ShellFixture f;
  f.dir.Write("notes.txt", "my notes");
  const OpenCase cases[] = {
      {"the opener opens it", "#!/bin/sh\nexit 0\n", true, "", ""},
      {"the opener ends with an error", "#!/bin/sh\nexit 3\n", true, "ended with error 3",
       "s'est terminé avec l'erreur 3"},
      {"no opener installed", nullptr, true, "is missing (package xdg-utils)", "est absent (paquet xdg-utils)"},
      {"a file that is not there", "#!/bin/sh\nexit 0\n", false,
       "only existing files and valid http or https addresses can be opened", "seuls les fichiers qui existent"},
  };
  // PATH is kept, as "" when unset, so it can be restored after each case.
  const char* systemPath = std::getenv("PATH");
  const std::string keptPath = systemPath ? systemPath : "";
  for (const auto& [language, lead] :
       {std::pair{UiLanguage::English, "Can't open: "}, std::pair{UiLanguage::French, "Impossible d'ouvrir : "}}) {
    f.LoadTexts(language);
    // ShellOpen takes its texts from the loaded language; the pointer is cleared at the end so no
    // later test uses the fixture's texts.
    SetShellOpenTexts(&f.shell->texts);
    for (const auto& c : cases) {
      const char* said = language == UiLanguage::French ? c.french : c.said;
      testing::TempDir bin;
      if (c.opener) {
        // Written with mode 0755 so the script can be run.
        ASSERT_TRUE(platform::WriteFileAtomically(bin / kDesktopOpener, c.opener, 0755).ok) << c.what;
      }
      // Only the stand-in's folder is on the PATH; its script names /bin/sh whole.
      ::setenv("PATH", bin.path().c_str(), 1);
      MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
      const std::string target = (f.dir / (c.existingFile ? "notes.txt" : "gone.txt")).string();
      ShellOpen(target);
      QElapsedTimer waited;
      waited.start();
      // Pumps events every 20 ms until a box is asked, for up to 5 s when one is expected and 500
      // ms when none is, as the report may come only after the opener has run.
      while (answers.asked().empty() && waited.elapsed() < (*said ? 5000 : 500)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      }
      ::setenv("PATH", keptPath.c_str(), 1);
      if (*said == '\0') {
        EXPECT_TRUE(answers.asked().empty()) << c.what;
        continue;
      }
      ASSERT_EQ(answers.asked().size(), 1u) << c.what;
      const QString& text = answers.asked()[0].text;
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(lead) + QString::fromStdString(target))) << c.what;
      EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << c.what << ": " << text.toStdString();
    }
  }
  SetShellOpenTexts(nullptr);
}

}  // namespace
}  // namespace zentrova
