/*
 * Tells key panels from player controls by an exact match against five fixed type names.
 */
#include "database/listparse/control_kinds.h"

namespace zentrova {

bool IsKeyPanel(std::string_view controlType) {
  for (std::string_view panel : {"keyboard", "keypad", "mahjong", "hanafuda", "gambling"}) {
    if (controlType == panel) return true;
  }
  return false;
}

}  // namespace zentrova
