#!/usr/bin/env python3
"""Writes src/platform/case_folding_table.cpp: Unicode simple case folding (the
C and S mappings) as runs of code points that move by one distance.

The mappings come from this Python's own Unicode data: str.casefold() is the
full folding (C and F); where it gives one code point, that is the C mapping;
where it gives more, the S mapping is the simple lowercase when there is one,
else the code point folds to itself (U+0130 among them: the Turkic rules are
no disk's). Run once per Unicode version; the output is committed."""
import sys
import unicodedata


def fold(cp):
    c = chr(cp)
    full = c.casefold()
    if len(full) == 1:
        return ord(full)
    lower = c.lower()
    return ord(lower) if len(lower) == 1 else cp


def runs():
    maps = [(cp, fold(cp)) for cp in range(0x110000) if not 0xD800 <= cp <= 0xDFFF and fold(cp) != cp]
    out = []
    i = 0
    while i < len(maps):
        first, folded = maps[i]
        delta = folded - first
        stride, length = 1, 1
        if i + 1 < len(maps) and maps[i + 1][1] - maps[i + 1][0] == delta and maps[i + 1][0] - first in (1, 2):
            stride = maps[i + 1][0] - first
            while (i + length < len(maps) and maps[i + length][0] == first + length * stride
                   and maps[i + length][1] - maps[i + length][0] == delta):
                length += 1
        out.append((first, length, stride, delta))
        i += length
    return out


def main():
    table = runs()
    lines = [
        "// Unicode simple case folding (CaseFolding.txt, C and S), Unicode " + unicodedata.unidata_version + ",",
        "// written by scripts/case-folding-table.py: do not edit by hand.",
        '#include "platform/case_folding_table.h"',
        "",
        "namespace zentrova::platform {",
        "",
        "const CaseFoldRun kCaseFoldRuns[] = {",
    ]
    for first, length, stride, delta in table:
        shown = "" if unicodedata.category(chr(first)).startswith("M") else "  // " + chr(first)
        lines.append(f"    {{0x{first:05X}, {length}, {stride}, {delta}}},{shown}")
    lines += [
        "};",
        "",
        "const size_t kCaseFoldRunCount = sizeof kCaseFoldRuns / sizeof kCaseFoldRuns[0];",
        "",
        "}  // namespace zentrova::platform",
        "",
    ]
    sys.stdout.write("\n".join(lines))


if __name__ == "__main__":
    main()
