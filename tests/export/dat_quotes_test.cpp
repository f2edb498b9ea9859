/*
 * Checks that DatGameText turns each double quote inside a value into a single quote, so a quoted
 * description or manufacturer can never end early and the block still parses.
 */
#include <gtest/gtest.h>

#include "database/details/game_details.h"
#include "export/dat_mask.h"

namespace zentrova {
namespace {

TEST(DatQuotes, AQuoteInsideAValueKeepsTheFileReadable) {
  DatMask mask = ParseDatMask("#START_HEAD\r\n#END_HEAD\r\ngame (\r\n\t#description\r\n\t#manufacturer\r\n)\r\n");
  GameDetails d;
  d.RomName = "pro";
  d.GameName = "\"Pro\" Yakyuu";
  d.Manufacturer = "Say \"Hi\" Inc";
  GameDetailLists lists;
  EXPECT_EQ(DatGameText(mask, d, lists),
            "game (\r\n\tdescription \"'Pro' Yakyuu\"\r\n\tmanufacturer \"Say 'Hi' Inc\"\r\n)\r\n");
}

}  // namespace
}  // namespace zentrova
