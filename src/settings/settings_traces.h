#pragma once
// The trace numbers of the settings file and the program folder;
// common/trace_table.h says what they are for and what keeps them apart.
#include "common/trace_table.h"

namespace zentrova {

inline constexpr TraceTable kSettingsTraces{
    "settings",
    {{15, 20}, {24, 27}, {524, 524}},
    {
        // Program folder
        {"ExtractZipTool", 15},
        {"ExtractSkinFR", 16},
        {"ExtractSkinEN", 17},
        {"CreateAppFolders", 24},
        {"DeleteTempFolder", 524},

        // Settings
        {"ReadSetting", 18},
        {"WriteSetting", 19},
        {"LoadSettings", 20},
    },
};

// The handlers' numbers, each taken from the table by its name.
inline constexpr int kTraceExtractZipTool = kSettingsTraces.Number("ExtractZipTool");
inline constexpr int kTraceExtractSkinFR = kSettingsTraces.Number("ExtractSkinFR");
inline constexpr int kTraceExtractSkinEN = kSettingsTraces.Number("ExtractSkinEN");
inline constexpr int kTraceCreateAppFolders = kSettingsTraces.Number("CreateAppFolders");
inline constexpr int kTraceDeleteTempFolder = kSettingsTraces.Number("DeleteTempFolder");
inline constexpr int kTraceReadSetting = kSettingsTraces.Number("ReadSetting");
inline constexpr int kTraceWriteSetting = kSettingsTraces.Number("WriteSetting");
inline constexpr int kTraceLoadSettings = kSettingsTraces.Number("LoadSettings");

}  // namespace zentrova
