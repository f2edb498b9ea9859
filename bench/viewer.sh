#!/usr/bin/env bash
# The viewer, two ways:
#  1. its sheet (lookup, texts, template, RTF written and read back into a text
#     document) against QTextDocument::setHtml with the same texts, every game;
#  2. the real Zvette on one game's sheet holding ten 4000x3000 pictures (its six
#     artwork files and four more in its template), headless: the time from its
#     start until the sheet with its pictures is shown (it saves the sheet right
#     then), and its peak memory.
#   bench/viewer.sh LIST DATADIR
# LIST is a MAME -listxml output, DATADIR the community data files (../shared/data).
# Last line: games=... sheet_ms_avg=... html_ms_avg=... ratio=... errors=... bigsheet_ms=... bigsheet_mb=...
set -euo pipefail
cd "$(dirname "$0")/.."
list=${1:?usage: bench/viewer.sh LIST DATADIR}
data=${2:?usage: bench/viewer.sh LIST DATADIR}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTROVA_TESTS=OFF -DZENTROVA_BENCH=ON >/dev/null
ninja -C build-bench viewer_bench Zvette >/dev/null
cat "$list" "$data"/* >/dev/null
sheets=$(QT_QPA_PLATFORM=offscreen build-bench/bench/viewer_bench "$list" "$data" | tail -n 1)

folder=$(mktemp -d "${TMPDIR:-/tmp}/zvette-bigsheet-XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp build-bench/bin/Zvette "$folder/Zvette"
bigsheet=$(python3 - "$folder" "$data/history.dat" <<'EOF'
import os, signal, struct, subprocess, sys, time, zlib

folder, history = sys.argv[1], sys.argv[2]
W, H = 4000, 3000

def png(seed):
    # Bands of colour with a fine ramp: a large picture whose file stays small,
    # as artwork scans and screenshots of flat colours do.
    rows = []
    for band in range(30):
        row = bytearray()
        for x in range(W):
            row += bytes(((seed * 40 + band * 8) & 255, (x * 255 // W) & 255, (band * 50 + seed * 20) & 255))
        rows.append(b"\0" + bytes(row))
    raw = b"".join(rows[band] * (H // 30) for band in range(30))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

# pacman's record, its history entry (offset, length from 0) when the file has one.
entry = "#HI"
with open(history, "rb") as f:
    text = f.read()
start = text.find(b"$info=pacman,")
end = text.find(b"$end", start) if start >= 0 else -1
if start >= 0 and end > start:
    entry = "%d,%d" % (start, end + 4 - start)
os.makedirs(os.path.join(folder, "DataFiles"))
with open(os.path.join(folder, "DataFiles", "Index"), "wb") as f:
    f.write(("M.A.M.E. v0.251 (mame0251)\r\n"
             "pacman;A100;0;BPac-Man;C1;D1;E1;F1;G1;H1;I1;J1;K1;L#X;M#BI;N1;O1;P1;Q%s;R1;S#CL;T#CM;U#MI;V1*\r\n"
             "\x1f;A400;0;B#Z;C#MA;D#Y;E#O;F#BU;G#CO;H#ST;I#G;J#CA;K#V;L#X;M#BI;N#D;O#N;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V#SS\r\n"
             "[Manufacturer]\r\nNamco\r\n[Year]\r\n1980\r\n[Orientation]\r\n90\r\n[Buttons]\r\n1\r\n"
             "[Controls]\r\njoy4way\r\n[Status]\r\ngood\r\n[Genre]\r\nMaze\r\n[Category]\r\nMaze / Collect\r\n"
             "[VerAdded]\r\n0.001\r\n[Bios]\r\n[Driver]\r\npacman.cpp\r\n[nPlayers]\r\n2P alt\r\n"
             "[Savestate]\r\nsupported\r\n" % entry).encode("latin-1"))

kinds = ["TitlesPath", "SnapPath", "MarqueesPath", "CabinetsPath", "CpanelPath", "FlyersPath"]
inf = ""
sizes = []
for n, key in enumerate(kinds):
    os.makedirs(os.path.join(folder, key))
    data = png(n)
    sizes.append(len(data))
    with open(os.path.join(folder, key, "pacman.png"), "wb") as f:
        f.write(data)
    inf += "%s=%s/\r\n" % (key, os.path.join(folder, key))
os.makedirs(os.path.join(folder, "sheets"))
inf += "HistoryPath=%s\r\nSavePath=%s/\r\nWidth=1280\r\nHeight=800\r\n" % (history, os.path.join(folder, "sheets"))
with open(os.path.join(folder, "Zvette.inf"), "w") as f:
    f.write(inf)

# The built-in English rows with four more pictures of the template's own.
own = []
for n in range(4):
    data = png(6 + n)
    sizes.append(len(data))
    own.append("{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\r\n%s}\\par\\par " %
               (W, H, W * 15, H * 15, data.hex()))
rows = ["Name of Rom : #ROMNAME", "Manufacturer : #MANUFACTURER", "Year : #YEAR", "Flyer :", "#FLYER",
        "Title screen : ", "#SCRTITLE", "#HISTORY", "Marquee :", "#MARQUEE", "Cabinet :", "#CABINET",
        "Snap :", "#SNAP", "CPO:", "#CPO", "Posters :"]
with open(os.path.join(folder, "Zvette.rtf"), "w") as f:
    f.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\b\\f0\\fs28 #TITLE\\par"
            "\\b0\\fs20\\par " + "".join(r + "\\par\\par " for r in rows) + "".join(own) + "}")

saved = os.path.join(folder, "sheets", "ZVT_pacman.rtf")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
begin = time.monotonic()
viewer = subprocess.Popen([os.path.join(folder, "Zvette"), "pacman"], env=env, stdout=subprocess.DEVNULL)
peak_kb = 0
while not os.path.exists(saved) and viewer.poll() is None and time.monotonic() - begin < 600:
    time.sleep(0.005)
elapsed = time.monotonic() - begin
time.sleep(0.5)  # the sheet's first paint counts towards the peak
try:
    with open("/proc/%d/status" % viewer.pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                peak_kb = int(line.split()[1])
except OSError:
    pass
viewer.send_signal(signal.SIGTERM)
viewer.wait(timeout=60)
if not os.path.exists(saved):
    sys.exit("the sheet was not shown; log: " + open(os.path.join(folder, "Zvette.Log.txt")).read()
             if os.path.exists(os.path.join(folder, "Zvette.Log.txt")) else "the sheet was not shown")
print("pictures=10 of %dx%d, %d to %d KB each" % (W, H, min(sizes) // 1024, max(sizes) // 1024), file=sys.stderr)
print("bigsheet_ms=%d bigsheet_mb=%d" % (round(elapsed * 1000), round(peak_kb / 1024)))
EOF
)
echo "$sheets $bigsheet"
