/*
 * Picks the text id a count message takes: its plural id unless the count takes the singular in
 * the language, in which case its singular is looked up in a fixed table of plural and singular
 * pairs.
 */
#include "texts/count_text.h"

#include <utility>

#include "texts/ui_text.h"

namespace zentrova {

namespace {

// Each count message's plural, then its singular.
constexpr std::pair<TextId, TextId> kSingulars[] = {
    {TextId::RomsWereFoundThese, TextId::RomWasFoundThese},
    {TextId::RomsAnalyse, TextId::RomAnalyse},
    {TextId::LayoutsDownloaded, TextId::LayoutDownloaded},
    {TextId::LayoutsUnzipped, TextId::LayoutUnzipped},
    {TextId::LayoutsWereNotDownloadedBecause, TextId::LayoutWasNotDownloadedBecause},
    {TextId::LayoutsWereNotDownloadedBecauseThey, TextId::LayoutWasNotDownloadedBecauseIt},
    {TextId::ErrorsWhileDownloading, TextId::OneErrorWhileDownloading},
    {TextId::ErrorsWhileUnzipping, TextId::OneErrorWhileUnzipping},
    {TextId::GamesLeftOutUnreadable, TextId::GameLeftOutUnreadable},
    {TextId::NamesNotInDatabase, TextId::NameNotInDatabase},
    {TextId::ThingsLeftOutSeeLog, TextId::ThingLeftOutSeeLog},
    {TextId::RomsWithoutArchive, TextId::RomWithoutArchive},
    {TextId::AvailableRomsCopied, TextId::AvailableRomCopied},
    {TextId::ListedRomsCopied, TextId::ListedRomCopied},
    {TextId::ArchivesReplacedInTrash, TextId::ArchiveReplacedInTrash},
    {TextId::ArchivesCopiedBeforeCancel, TextId::ArchiveCopiedBeforeCancel},
    {TextId::RomsWereDeleted, TextId::RomWasDeleted},
    {TextId::RomsWereCopied, TextId::RomWasCopied},
    {TextId::RomsWereMoved, TextId::RomWasMoved},
    {TextId::ArchivesCopiedSourcesNotTrashed, TextId::ArchiveCopiedSourceNotTrashed},
    {TextId::RomsNotReachedBeforeCancel, TextId::RomNotReachedBeforeCancel},
    {TextId::FilesReplacedInTrash, TextId::FileReplacedInTrash},
    {TextId::PagesNotWrittenOutOf, TextId::PageNotWrittenOutOf},
    {TextId::PagesWrittenAndKept, TextId::PageWrittenAndKept},
    {TextId::MoreLinesInLog, TextId::MoreLineInLog},
    {TextId::LayoutsWereNotDownloaded, TextId::LayoutNotDownloadedPack},
    {TextId::NamesLeftOutIniMisread, TextId::NameLeftOutIniMisread},
    {TextId::PicturesLeftOutOfPacks, TextId::PictureLeftOutOfPacks},
    {TextId::PicturesReplacedInTrash, TextId::PictureReplacedInTrash},
    {TextId::BelongToNoListedRomOf, TextId::BelongsToNoListedRomOf},
    {TextId::TheyGoToTrashContinue, TextId::ItGoesToTrashContinue},
    {TextId::PicturesLeftAsideForOneOfTheirName, TextId::PictureLeftAsideForOneOfItsName},
};

}  // namespace

bool TakesSingular(UiLanguage language, int64_t count) {
  // A negative count takes the plural under both rules, as 2 does.
  return language == UiLanguage::French ? count == 0 || count == 1 : count == 1;
}

TextId CountTextId(UiLanguage language, int64_t count, TextId plural) {
  // The table is searched in order and the first pair with this plural wins. In French, a count of
  // 0 turns RomsWereDeleted into RomWasDeleted, while in English 0 keeps RomsWereDeleted.
  if (!TakesSingular(language, count)) return plural;
  for (const auto& [many, one] : kSingulars) {
    if (many == plural) return one;
  }
  // An id missing from the table comes back unchanged, so its one text serves every count.
  return plural;
}

}  // namespace zentrova
