/*
 * Checks the raw deflate decoder Inflate against zlib and against streams built bit by bit.
 * Samples builds seeded inputs, and testing::Deflate compresses them at each level, strategy,
 * window and memory level. InflateAll decodes each stream, and the result must equal the input and
 * zlib's own raw inflate from ZlibInflate. Other tests cut streams short and cap the output size.
 * The last test uses BitWriter with CanonicalCodes, PutFixedSymbol, PutDynamicHeader and
 * StoredBlock to write streams that reach each error status.
 */
#include "png/png_inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "png_test_files.h"

namespace zentrova::png {
namespace {

using testing::Bytes;

// Decodes into a ByteBuffer and copies it into a Bytes so results compare with ==. The copy is
// made whatever the status, so after a cut or bad stream, output holds what was decoded before the
// stop. The defaults pass SIZE_MAX as the limit and 0 as the hint.
InflateStatus InflateAll(const Bytes& input, Bytes& output, size_t limit = SIZE_MAX, size_t hint = 0) {
  ByteBuffer buffer;
  const InflateStatus status = Inflate(input, buffer, limit, hint);
  output.assign(buffer.begin(), buffer.end());
  return status;
}

Bytes ZlibInflate(const Bytes& raw_deflate, size_t size) {
  // One spare byte: if zlib would write more than the expected size, total_out goes past size and
  // the comparison fails, instead of the extra output being silently cut off.
  Bytes out(size + 1);
  z_stream z{};
  // A window of -15 tells zlib to read raw deflate with no zlib header or checksum, the same form
  // that Inflate takes.
  inflateInit2(&z, -15);
  z.next_in = const_cast<Bytef*>(raw_deflate.data());
  z.avail_in = static_cast<uInt>(raw_deflate.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // Z_FINISH decodes in one call; any result but Z_STREAM_END means zlib also found the stream
  // short or broken.
  const int result = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  EXPECT_EQ(result, Z_STREAM_END);
  return out;
}

// Inputs that drive the encoder into its different paths.
std::vector<std::pair<std::string, Bytes>> Samples() {
  // A fixed seed, so every run builds the same inputs and a failure repeats.
  std::mt19937 random(42);
  std::vector<std::pair<std::string, Bytes>> samples;
  samples.push_back({"empty", {}});
  samples.push_back({"one byte", {'x'}});
  Bytes text;
  const std::string words[] = {"pacman ", "galaga ", "1942 ", "street fighter ", "capcom\r\n", "namco ", "mame "};
  // Random picks from a few words make a repetitive text with many back-references. The loop stops
  // after the word that reaches 200000 bytes, so the size ends slightly over.
  while (text.size() < 200000) {
    const std::string& w = words[random() % 7];
    text.insert(text.end(), w.begin(), w.end());
  }
  samples.push_back({"text", text});
  // Random bytes give the encoder almost nothing to match.
  Bytes noise(70000);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  samples.push_back({"noise", noise});
  // Runs of 1 to 3000 copies of one of four values give long matches at short distances.
  Bytes runs;
  while (runs.size() < 300000) runs.insert(runs.end(), 1 + random() % 3000, static_cast<uint8_t>(random() % 4));
  samples.push_back({"runs", runs});
  // Filtered picture rows: smooth gradients with some noise and short repeats.
  Bytes rows;
  // 240 rows of 320 three-byte pixels, each row led by a filter byte y % 5, as in PNG image data.
  // About one byte in eight gets an extra 0 to 2 added.
  for (int y = 0; y < 240; ++y) {
    rows.push_back(static_cast<uint8_t>(y % 5));
    for (int x = 0; x < 320 * 3; ++x)
      rows.push_back(static_cast<uint8_t>((x / 3 + y) / 4 + (random() % 8 == 0 ? random() % 3 : 0)));
  }
  samples.push_back({"picture rows", rows});
  return samples;
}

// Covers 5 samples × 10 levels × 5 strategies = 250 streams. Level 0 gives stored blocks,
// Z_HUFFMAN_ONLY gives literals only, Z_RLE gives distance-1 matches and Z_FIXED uses the fixed
// code.
TEST(Inflate, MatchesZlibOnEveryLevelAndStrategy) {
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (const auto& [name, data] : Samples()) {
    for (int level = 0; level <= 9; ++level) {
      for (int strategy : strategies) {
        SCOPED_TRACE(name + ", level " + std::to_string(level) + ", strategy " + std::to_string(strategy));
        const Bytes compressed = testing::Deflate(data, level, strategy);
        Bytes out;
        ASSERT_EQ(InflateAll(compressed, out), InflateStatus::kDone);
        ASSERT_EQ(out, ZlibInflate(compressed, data.size()));
        ASSERT_EQ(out, data);
      }
    }
  }
}

TEST(Inflate, MatchesZlibWithSmallWindowsAndMemoryLevels) {
  const auto samples = Samples();
  // Windows of 9, 12 and 15 bits and memory levels 1 and 9 change the match distances and block
  // sizes that zlib picks.
  for (int window = 9; window <= 15; window += 3) {
    for (int mem_level : {1, 9}) {
      for (const auto& [name, data] : samples) {
        SCOPED_TRACE(name + ", window " + std::to_string(window) + ", memory " + std::to_string(mem_level));
        const Bytes compressed = testing::Deflate(data, 9, Z_DEFAULT_STRATEGY, window, mem_level);
        Bytes out;
        ASSERT_EQ(InflateAll(compressed, out), InflateStatus::kDone);
        ASSERT_EQ(out, data);
      }
    }
  }
}

TEST(Inflate, ExactSizeHintAndStopAtLimit) {
  // Samples()[2] is the text sample.
  const Bytes data = Samples()[2].second;
  const Bytes compressed = testing::Deflate(data, 6);
  Bytes out;
  // A limit equal to the exact size does not count as a full output, so the stream still ends with
  // kDone.
  EXPECT_EQ(InflateAll(compressed, out, data.size(), data.size()), InflateStatus::kDone);
  EXPECT_EQ(out, data);
  // A limit inside the data: the output stops there, holding the first bytes.
  for (size_t limit : {size_t{0}, size_t{1}, size_t{1000}, data.size() - 1}) {
    // Each limit below the size, 0 included, stops with kOutputFull and keeps exactly the first
    // limit bytes.
    ASSERT_EQ(InflateAll(compressed, out, limit), InflateStatus::kOutputFull) << limit;
    ASSERT_EQ(out, Bytes(data.begin(), data.begin() + limit));
  }
}

TEST(Inflate, CutStreamsNeverDecodeAsComplete) {
  for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY}) {
    const Bytes text = Samples()[2].second;
    const Bytes data(text.begin(), text.begin() + 3000);
    const Bytes compressed = testing::Deflate(data, 6, strategy);
    // Every proper prefix is tried, from empty input up to one byte short of the whole stream;
    // none may come back as kDone.
    for (size_t cut = 0; cut < compressed.size(); ++cut) {
      Bytes out;
      const InflateStatus status = InflateAll(Bytes(compressed.begin(), compressed.begin() + cut), out);
      ASSERT_TRUE(status == InflateStatus::kTruncated || status == InflateStatus::kBadData)
          << "cut at " << cut << " of " << compressed.size() << ", strategy " << strategy;
    }
  }
}

// Canonical codes of RFC 1951 3.2.2 for a list of code lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  // count[l] tallies the symbols of each length. count[0] is then cleared so that unused symbols
  // do not shift the first codes.
  int count[16] = {};
  for (int l : lengths) ++count[l];
  count[0] = 0;
  uint32_t next[16] = {};
  uint32_t code = 0;
  // Each length's first code comes after the previous length's codes, doubled. For lengths 1, 2, 2
  // (symbols a, 256 and 257 below), next[1] = 0 and next[2] = 2, which gives the codes 0, 10 and
  // 11 in binary.
  for (int bits = 1; bits < 16; ++bits) {
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  // Symbols of one length get consecutive codes in symbol order. Symbols of length zero keep code
  // 0 and are never sent.
  std::vector<uint32_t> codes(lengths.size());
  for (size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
  return codes;
}

// The fixed code's literal/length codes.
void PutFixedSymbol(testing::BitWriter& w, int symbol) {
  // The fixed code gives symbols 0-143 8-bit codes from 0x30, 144-255 9-bit codes from 0x190,
  // 256-279 7-bit codes from 0 and 280-287 8-bit codes from 0xc0.
  if (symbol < 144) return w.PutCode(0x30 + symbol, 8);
  if (symbol < 256) return w.PutCode(0x190 + symbol - 144, 9);
  if (symbol < 280) return w.PutCode(symbol - 256, 7);
  w.PutCode(0xc0 + symbol - 280, 8);
}

// A dynamic block header for the given code lengths (each length sent as itself,
// through a code-length code that gives symbols 0-13, 16 and 17 four bits each).
// `lead` code-length symbols, if any, are sent before the lengths.
void PutDynamicHeader(testing::BitWriter& w, const std::vector<int>& litlen, const std::vector<int>& dist,
                      const std::vector<int>& lead = {}) {
  // HLIT and HDIST are sent as the count minus 257 and the count minus 1, so litlen needs at least
  // 257 entries and dist at least one.
  w.Put(static_cast<uint32_t>(litlen.size() - 257), 5);
  w.Put(static_cast<uint32_t>(dist.size() - 1), 5);
  // HCLEN of 14 means 18 code-length lengths follow. The 19th symbol in the order, 15, is not sent
  // and so has length 0.
  w.Put(18 - 4, 4);
  const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  std::vector<int> precode(19, 0);
  // Sixteen four-bit codes fill the code-length code exactly. Canonical order gives symbols 0-13
  // the codes 0-13, and gives 16 and 17 the codes 14 and 15.
  for (int s = 0; s <= 13; ++s) precode[s] = 4;
  precode[16] = precode[17] = 4;
  for (int i = 0; i < 18; ++i) w.Put(precode[order[i]], 3);
  const auto codes = CanonicalCodes(precode);
  // Lead symbols are written with no extra bits after them, so a lead of 16 makes the decoder meet
  // a repeat before it has read any length.
  for (int s : lead) w.PutCode(codes[s], 4);
  // Each length is sent as the code-length symbol of the same number, which works for lengths up
  // to 13.
  for (int l : litlen) w.PutCode(codes[l], 4);
  for (int l : dist) w.PutCode(codes[l], 4);
}

// Byte 0 holds BFINAL in bit 0 and block type 00, and its other bits pad to the byte boundary, so
// the block must start the stream or begin at a byte boundary. LEN and NLEN follow in
// little-endian order, and nlen_xor flips NLEN bits so that NLEN no longer equals ~LEN.
Bytes StoredBlock(const Bytes& data, bool final, uint16_t nlen_xor = 0) {
  const auto len = static_cast<uint16_t>(data.size());
  const auto nlen = static_cast<uint16_t>(~len ^ nlen_xor);
  Bytes out(5 + data.size());
  out[0] = final ? 1 : 0;
  out[1] = static_cast<uint8_t>(len);
  out[2] = static_cast<uint8_t>(len >> 8);
  out[3] = static_cast<uint8_t>(nlen);
  out[4] = static_cast<uint8_t>(nlen >> 8);
  std::copy(data.begin(), data.end(), out.begin() + 5);
  return out;
}

TEST(Inflate, HandMadeStreams) {
  struct Case {
    std::string name;
    Bytes stream;
    InflateStatus status;
    Bytes output;  // checked when the stream decodes
  };
  std::vector<Case> cases;
  cases.push_back(
      {"stored block", StoredBlock({'a', 'b', 'c', 'd', 'e'}, true), InflateStatus::kDone, {'a', 'b', 'c', 'd', 'e'}});
  cases.push_back(
      {"stored lengths disagree", StoredBlock({'a', 'b', 'c', 'd', 'e'}, true, 0x10), InflateStatus::kBadData, {}});
  Bytes cut_stored = StoredBlock({'a', 'b', 'c'}, true);
  // Dropping the last data byte leaves LEN promising more bytes than the input holds.
  cut_stored.pop_back();
  cases.push_back({"stored block longer than the input", cut_stored, InflateStatus::kTruncated, {}});
  // 0x07 reads as BFINAL 1 followed by block type 3, which deflate reserves.
  cases.push_back({"block type 3", {0x07, 0x00}, InflateStatus::kBadData, {}});
  {
    testing::BitWriter w;
    // BFINAL 1, then block type 1, the fixed code.
    w.Put(1, 1);
    w.Put(1, 2);
    PutFixedSymbol(w, 'a');
    PutFixedSymbol(w, 256);
    Bytes whole = w.Finish();
    cases.push_back({"fixed block", whole, InflateStatus::kDone, {'a'}});
    // The end-of-block code is all zero bits: without its last byte it must not
    // be made up from nothing.
    cases.push_back(
        {"fixed block without its last byte", Bytes(whole.begin(), whole.end() - 1), InflateStatus::kTruncated, {}});
  }
  {
    // A single literal leaves only one byte of output, so a match at distance 2 reaches before it.
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(1, 2);
    PutFixedSymbol(w, 'a');
    PutFixedSymbol(w, 257);  // length 3
    w.PutCode(1, 5);         // distance 2: before the start
    PutFixedSymbol(w, 256);
    cases.push_back({"distance before the start", w.Finish(), InflateStatus::kBadData, {}});
  }
  {
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(1, 2);
    // Symbols 286 and 287 have fixed codes but no meaning in deflate.
    PutFixedSymbol(w, 286);
    cases.push_back({"literal/length symbol 286", w.Finish(), InflateStatus::kBadData, {}});
  }
  {
    // 40000 stored bytes, then a match at distance code 30 (base 32769).
    Bytes first(40000);
    for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<uint8_t>(i * 7);
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(1, 2);
    PutFixedSymbol(w, 257);
    // Distance code 30 with 14 extra bits of value 5 gives distance 32769 + 5 = 32774, which the
    // 40000 stored bytes can reach.
    w.PutCode(30, 5);
    w.Put(5, 14);
    PutFixedSymbol(w, 256);
    Bytes stream = testing::Concat({StoredBlock(first, false), w.Finish()});
    Bytes expected = first;
    // Copies one byte at a time, as the decoder does: 40000 - 32774 = 7226, so bytes 7226, 7227
    // and 7228 are appended.
    for (int i = 0; i < 3; ++i) expected.push_back(expected[expected.size() - 32774]);
    cases.push_back({"distance code 30", stream, InflateStatus::kDone, expected});
  }
  // 257 zero lengths cover every literal slot and end of block, with no length symbols.
  std::vector<int> litlen(257, 0);
  {
    // 'a' one bit, end of block and length 3 two bits each; one distance code of one bit.
    std::vector<int> lit = litlen;
    // Growing to 258 entries adds symbol 257 (length 3), so HLIT is 1.
    lit.resize(258);
    lit['a'] = 1;
    lit[256] = 2;
    lit[257] = 2;
    const auto codes = CanonicalCodes(lit);
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(2, 2);
    // One distance code of one bit is an incomplete code that this case expects to decode. Its
    // code 0 stands for distance code 0, which is distance 1.
    PutDynamicHeader(w, lit, {1});
    w.PutCode(codes['a'], 1);
    w.PutCode(codes[257], 2);
    w.PutCode(0, 1);  // distance 1
    w.PutCode(codes[256], 2);
    // 'a', then a length-3 match at distance 1, repeats it three times: four a's.
    cases.push_back({"single distance code of one bit", w.Finish(), InflateStatus::kDone, {'a', 'a', 'a', 'a'}});
  }
  {
    std::vector<int> lit = litlen;
    lit['a'] = 1;
    lit[256] = 2;  // half + quarter: incomplete
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(2, 2);
    PutDynamicHeader(w, lit, {1});
    // Sixteen zero bits after the header keep the input from running out, so the failure comes
    // from the code and not from truncation.
    w.Put(0, 16);
    cases.push_back({"incomplete literal/length code", w.Finish(), InflateStatus::kBadData, {}});
  }
  {
    std::vector<int> lit = litlen;
    lit['a'] = 1;
    lit['b'] = 1;
    lit[256] = 1;  // three one-bit codes
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(2, 2);
    PutDynamicHeader(w, lit, {1});
    w.Put(0, 16);
    cases.push_back({"over-subscribed literal/length code", w.Finish(), InflateStatus::kBadData, {}});
  }
  {
    std::vector<int> lit = litlen;
    lit['a'] = 1;
    lit[256] = 1;
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(2, 2);
    PutDynamicHeader(w, lit, {1}, {16});
    w.Put(0, 16);
    // Code-length symbol 16 repeats the previous length, but here it comes first, when there is no
    // previous length.
    cases.push_back({"lengths starting with a repeat", w.Finish(), InflateStatus::kBadData, {}});
  }
  {
    std::vector<int> lit = litlen;
    lit['a'] = 1;
    lit['b'] = 1;  // no end-of-block code
    testing::BitWriter w;
    w.Put(1, 1);
    w.Put(2, 2);
    PutDynamicHeader(w, lit, {1});
    w.Put(0, 16);
    cases.push_back({"no end-of-block code", w.Finish(), InflateStatus::kBadData, {}});
  }

  for (const Case& c : cases) {
    Bytes out;
    EXPECT_EQ(InflateAll(c.stream, out), c.status) << c.name;
    // Output is compared only for streams meant to decode; for the others only the status is
    // checked.
    if (c.status == InflateStatus::kDone) {
      EXPECT_EQ(out, c.output) << c.name;
    }
  }
}

}  // namespace
}  // namespace zentrova::png
