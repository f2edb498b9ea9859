/*
 * Tests mapping priority levels to nice values and applying them through a PriorityControl, with a
 * fake in place of the system. ApplyPriority logs the current values and the requested level, sets
 * the nice value, then logs the values in force. It reports Applied, Refused or UnknownLevel. A
 * refusal carries the system's error or, when the system claims success but nothing changed, the
 * nice value it kept. PriorityRefusedMessage turns a refusal into text in the UI language.
 */
#include "shell/process_priority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "common/error_reporter.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

// A process whose nice value only goes down (lower priority) unless it may raise it.
class FakePriority : public PriorityControl {
 public:
  // One value serves as both the thread and the process nice value.
  int nice = 0;
  bool mayRaise = true;
  bool claimsSuccess = false;  // says yes but keeps its value
  // Counts every SetNice call, refused or not.
  int sets = 0;
  int ThreadNice() override { return nice; }
  int ProcessNice() override { return nice; }
  platform::PlatformResult SetNice(int value) override {
    ++sets;
    if (claimsSuccess) return {};
    // A lower nice value raises priority and is refused with EACCES unless mayRaise is set.
    // Lowering priority always succeeds.
    if (value < nice && !mayRaise) return platform::KindFailure(platform::FailureKind::Said, {}, EACCES);
    nice = value;
    return {};
  }
};

class ApplyPriorityTest : public ::testing::Test {
 protected:
  std::vector<std::string> Log() { return SplitLines(dir.Read("Zentrova.log.txt")); }
  testing::TempDir dir;
  ErrorReporter log{dir / "Zentrova.log.txt", [](const std::filesystem::path&) {}};
  FakePriority system;
};

// Only the three known levels map to a value. Any other number gives an empty result.
TEST(PriorityLevels, MapOntoNiceValuesAndNothingElse) {
  EXPECT_EQ(NiceForLevel(PriorityLevel::Idle), 19);
  EXPECT_EQ(NiceForLevel(PriorityLevel::Normal), 0);
  EXPECT_EQ(NiceForLevel(PriorityLevel::High), -10);
  for (int other : {-1, 3, 64}) EXPECT_FALSE(NiceForLevel(static_cast<PriorityLevel>(other))) << other;
}

// Non-negative numbers get a leading space where a minus sign would go.
TEST(PriorityLevels, NumbersKeepASignPosition) {
  EXPECT_EQ(SignedNumber(0), " 0");
  EXPECT_EQ(SignedNumber(19), " 19");
  EXPECT_EQ(SignedNumber(-10), "-10");
}

// The log shows the values before, the level as its number (Idle is 0), and the values after.
TEST_F(ApplyPriorityTest, IdleLogsBeforeLevelAndAfterInOrder) {
  PriorityOutcome outcome = ApplyPriority(PriorityLevel::Idle, system, log);
  EXPECT_EQ(outcome.result, PriorityOutcome::Result::Applied);
  EXPECT_EQ(system.nice, 19);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Current Thread Priority: 0", "Current Priority Class: 0", "PRIORITY=0",
                                             "New Thread Priority: 19", "New Priority Class: 19"}));
}

// High (-10) and Normal (0) are both below 19, so each is a refused raise. The five log lines of
// each attempt are still written, and the after lines show the kept 19.
TEST_F(ApplyPriorityTest, ARefusedRaiseIsReportedAndTheOldValueStays) {
  system.nice = 19;
  system.mayRaise = false;
  for (PriorityLevel level : {PriorityLevel::High, PriorityLevel::Normal}) {
    PriorityOutcome outcome = ApplyPriority(level, system, log);
    EXPECT_EQ(outcome.result, PriorityOutcome::Result::Refused) << static_cast<int>(level);
    EXPECT_EQ(outcome.reason.err, EACCES);
    EXPECT_EQ(system.nice, 19);
  }
  auto lines = Log();
  ASSERT_EQ(lines.size(), 10u) << "the lines are written even when refused";
  EXPECT_EQ(lines[2], "PRIORITY=2");
  EXPECT_EQ(lines[4], "New Priority Class: 19") << "the value actually in force";
}

// A reported success that leaves the value unchanged is a refusal with no reason, keeping nice 0.
TEST_F(ApplyPriorityTest, ASystemThatSaysYesButKeepsItsValueIsARefusal) {
  system.claimsSuccess = true;
  PriorityOutcome outcome = ApplyPriority(PriorityLevel::High, system, log);
  EXPECT_EQ(outcome.result, PriorityOutcome::Result::Refused);
  EXPECT_EQ(outcome.keptNice, 0);
  EXPECT_TRUE(outcome.reason.IsEmpty());
}

// A level already in force is not skipped: both calls reach SetNice, and each writes its five
// lines.
TEST_F(ApplyPriorityTest, PickingTheSameLevelAgainAppliesAndLogsAgain) {
  EXPECT_EQ(ApplyPriority(PriorityLevel::Normal, system, log).result, PriorityOutcome::Result::Applied);
  EXPECT_EQ(ApplyPriority(PriorityLevel::Normal, system, log).result, PriorityOutcome::Result::Applied);
  EXPECT_EQ(system.sets, 2);
  EXPECT_EQ(Log().size(), 10u);
}

// An unknown level returns before logging or calling the system.
TEST_F(ApplyPriorityTest, AnUnknownLevelDoesNothing) {
  EXPECT_EQ(ApplyPriority(static_cast<PriorityLevel>(3), system, log).result, PriorityOutcome::Result::UnknownLevel);
  EXPECT_EQ(system.sets, 0);
  EXPECT_TRUE(Log().empty());
}

// The system's reason is its words in the language, as the rest.
TEST(PriorityRefusedMessage, NamesTheReasonAndTheKeptLevelInTheLanguage) {
  // One refusal carries the system's EACCES reason, the other only a kept nice value of 5.
  PriorityOutcome denied{
      PriorityOutcome::Result::Refused, platform::KindFailure(platform::FailureKind::Said, {}, EACCES).failure, {}};
  PriorityOutcome kept{PriorityOutcome::Result::Refused, {}, 5};
  struct Case {
    UiLanguage language;
    const PriorityOutcome& outcome;
    std::string message;
  } cases[] = {
      {UiLanguage::English, denied,
       "The priority could not be changed: Permission denied\nRaising the priority needs administrator rights.\n"
       "Zentrova keeps the priority \"Default\"."},
      {UiLanguage::French, denied,
       "La priorité n'a pas pu être changée : Permission non accordée\nAugmenter la priorité demande des droits "
       "d'administrateur.\nZentrova garde la priorité \"Default\"."},
      {UiLanguage::English, kept,
       "The priority could not be changed: the system kept the nice value 5\nRaising the priority needs "
       "administrator rights.\nZentrova keeps the priority \"Default\"."},
      {UiLanguage::French, kept,
       "La priorité n'a pas pu être changée : le système a gardé la valeur nice 5\nAugmenter la priorité demande "
       "des droits d'administrateur.\nZentrova garde la priorité \"Default\"."},
  };
  // The kept level's name is passed in as display text, here "Default".
  for (const Case& c : cases) EXPECT_EQ(PriorityRefusedMessage(c.language, "Default", c.outcome), c.message);
}

}  // namespace
}  // namespace zentrova
