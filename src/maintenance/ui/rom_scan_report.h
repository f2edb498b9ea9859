#pragma once
// What a rom scan that did not mark the roms tells the user, in the creation's
// report, after the stand-alone scan and after the selective update.
#include <string>

#include "maintenance/rom_scan.h"

class QWidget;

namespace zentrova {

struct ShellState;
class UiText;

// One line for a scan that did not run to its end ("" when it did or was
// cancelled): an undefined rom folder, a missing one (named), an unreadable one
// (named, with the error number and the reason).
std::string RomScanReportLine(const UiText& texts, const RomScanResult& scan);

// Tells a failed scan on its own: an unreadable folder is an error box with the
// path, the error number and the reason; the other failures are the "Done."
// window with their line. Returns false when the scan failed (cancel excluded).
bool SayRomScanFailure(QWidget* owner, ShellState& shell, const RomScanResult& scan);

}  // namespace zentrova
