#include "png/png_inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace zentrova::png {
namespace {

// A decode table entry: bits 0-7 how many bits the code and its extra bits take,
// bits 8-11 the code's own length, bits 12-15 its kind, bits 16-31 its value
// (literal byte, length or distance base, or where a second-level table starts).
// A second-level entry keeps the first-level bits in 0-7 and its index width in 8-11.
constexpr uint32_t kInvalid = 0;
constexpr uint32_t kLiteral = 1u << 12;
constexpr uint32_t kBase = 2u << 12;  // a length or a distance with extra bits
constexpr uint32_t kEndOfBlock = 4u << 12;
constexpr uint32_t kSubtable = 8u << 12;

constexpr unsigned kLitLenBits = 11;
constexpr unsigned kDistBits = 8;
constexpr unsigned kPrecodeBits = 7;
// First level plus, at worst, one second-level table per long code.
constexpr size_t kLitLenTableSize = (1u << kLitLenBits) + 288 * (1u << (15 - kLitLenBits));
constexpr size_t kDistTableSize = (1u << kDistBits) + 32 * (1u << (15 - kDistBits));

constexpr unsigned kMaxLitLenSymbols = 288;
constexpr unsigned kMaxDistSymbols = 32;

// Output room for one match written with 8-byte steps.
constexpr size_t kFastOutputMargin = 258 + 16;
// A length/distance pair takes at most 15 + 5 + 15 + 14 bits, below the 56 of a refill.
constexpr size_t kFastInputMargin = 8;

inline uint64_t LowBits(uint64_t value, unsigned n) { return value & ((uint64_t{1} << n) - 1); }

inline uint32_t Template(uint32_t kind, uint32_t value, uint32_t extra) { return kind | (value << 16) | extra; }

struct SymbolTemplates {
  std::array<uint32_t, kMaxLitLenSymbols> litlen{};
  std::array<uint32_t, kMaxDistSymbols> dist{};
  std::array<uint32_t, 19> precode{};
};

const SymbolTemplates& Templates() {
  static const SymbolTemplates templates = [] {
    static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Codes 30 and 31 reach up to 64 KiB back; the output is whole, so they are safe.
    static constexpr uint16_t kDistBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                               49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                               2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
    SymbolTemplates t;
    for (uint32_t s = 0; s < 256; ++s) t.litlen[s] = Template(kLiteral, s, 0);
    t.litlen[256] = Template(kEndOfBlock, 0, 0);
    for (uint32_t s = 257; s < 286; ++s) t.litlen[s] = Template(kBase, kLengthBase[s - 257], kLengthExtra[s - 257]);
    t.litlen[286] = t.litlen[287] = kInvalid;
    for (uint32_t s = 0; s < 32; ++s) t.dist[s] = Template(kBase, kDistBase[s], s < 4 ? 0 : (s - 2) / 2);
    for (uint32_t s = 0; s < 19; ++s) t.precode[s] = Template(kLiteral, s, 0);
    return t;
  }();
  return templates;
}

unsigned ReverseBits(unsigned code, unsigned length) {
  unsigned reversed = 0;
  for (unsigned i = 0; i < length; ++i) {
    reversed = (reversed << 1) | (code & 1);
    code >>= 1;
  }
  return reversed;
}

// Fills `table` for the code lengths of `count` symbols. Fails when the lengths
// over-subscribe the code, or leave it incomplete in any other case than the single
// one-bit code RFC 1951 allows (`allow_single`); no codes at all give a table of
// invalid entries, which fails only when a code is read from it.
bool BuildTable(const uint8_t* lengths, unsigned count, const uint32_t* templates, unsigned table_bits,
                bool allow_single, uint32_t* table) {
  unsigned length_count[16] = {};
  for (unsigned s = 0; s < count; ++s) ++length_count[lengths[s]];
  length_count[0] = 0;
  unsigned max_length = 15;
  while (max_length > 0 && length_count[max_length] == 0) --max_length;
  const unsigned primary_size = 1u << table_bits;
  if (max_length == 0) {
    std::fill(table, table + primary_size, kInvalid);
    return true;
  }
  int left = 1;
  for (unsigned len = 1; len <= 15; ++len) {
    left = 2 * left - static_cast<int>(length_count[len]);
    if (left < 0) return false;
  }
  if (left > 0) {
    if (!(allow_single && max_length == 1)) return false;
    std::fill(table, table + primary_size, kInvalid);
  }

  unsigned offsets[17] = {};
  for (unsigned len = 1; len <= 15; ++len) offsets[len + 1] = offsets[len] + length_count[len];
  uint16_t sorted[kMaxLitLenSymbols];
  for (unsigned s = 0; s < count; ++s)
    if (lengths[s] != 0) sorted[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
  const unsigned total = offsets[16];

  unsigned remaining[16];
  std::copy(std::begin(length_count), std::end(length_count), remaining);
  unsigned code = 0;
  unsigned current_prefix = ~0u;
  unsigned sub_start = 0, sub_bits = 0;
  unsigned next_free = primary_size;
  for (unsigned i = 0; i < total; ++i) {
    const unsigned symbol = sorted[i];
    const unsigned len = lengths[symbol];
    const unsigned reversed = ReverseBits(code, len);
    if (len <= table_bits) {
      const uint32_t entry = templates[symbol] + len + (len << 8);
      for (unsigned index = reversed; index < primary_size; index += 1u << len) table[index] = entry;
    } else {
      const unsigned prefix = reversed & (primary_size - 1);
      if (prefix != current_prefix) {
        // The second-level table is as wide as the longest code that shares the prefix.
        current_prefix = prefix;
        sub_bits = len - table_bits;
        int room = 1 << sub_bits;
        while (sub_bits + table_bits < max_length) {
          room -= static_cast<int>(remaining[sub_bits + table_bits]);
          if (room <= 0) break;
          ++sub_bits;
          room <<= 1;
        }
        sub_start = next_free;
        next_free += 1u << sub_bits;
        table[prefix] = kSubtable | (sub_start << 16) | (sub_bits << 8) | table_bits;
      }
      const unsigned sub_len = len - table_bits;
      const uint32_t entry = templates[symbol] + sub_len + (sub_len << 8);
      for (unsigned index = reversed >> table_bits; index < (1u << sub_bits); index += 1u << sub_len)
        table[sub_start + index] = entry;
    }
    --remaining[len];
    ++code;
    if (i + 1 < total) code <<= lengths[sorted[i + 1]] - len;
  }
  return true;
}

struct FixedTables {
  uint32_t litlen[kLitLenTableSize];
  uint32_t dist[kDistTableSize];
};

const FixedTables& Fixed() {
  static const FixedTables* const fixed = [] {
    auto* t = new FixedTables();
    uint8_t lengths[kMaxLitLenSymbols];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    BuildTable(lengths, 288, Templates().litlen.data(), kLitLenBits, false, t->litlen);
    std::fill(lengths, lengths + 32, 5);
    BuildTable(lengths, 32, Templates().dist.data(), kDistBits, false, t->dist);
    return t;
  }();
  return *fixed;
}

struct DynamicTables {
  uint32_t litlen[kLitLenTableSize];
  uint32_t dist[kDistTableSize];
  uint32_t precode[1u << kPrecodeBits];
};

// The decoder between blocks: the bit reader over the input and the output so far.
// Block steps return kDone when their block ended and decoding goes on; any other
// status ends the stream, with the output already cut to what was decoded.
struct InflateStream {
  const uint8_t* in;
  const uint8_t* in_end;
  uint64_t bitbuf = 0;
  unsigned bitsleft = 0;
  unsigned overread = 0;  // zero bytes fed in past the end of the input
  ByteBuffer* output;
  size_t limit;
  uint8_t* out_begin;
  uint8_t* out;
  uint8_t* out_end;

  bool Grow() {
    const size_t used = static_cast<size_t>(out - out_begin);
    const size_t old_capacity = output->size();
    if (old_capacity >= limit) return false;
    const size_t new_capacity = std::min(limit, std::max<size_t>(old_capacity * 2, 65536));
    output->resize(new_capacity);
    out_begin = output->data();
    out = out_begin + used;
    out_end = out_begin + new_capacity;
    return true;
  }
  // Loads 49 to 56 bits, enough for a whole length/distance pair. Past the input's
  // end zero bytes stand in, counted so that a code reaching into them fails the
  // stream instead of inventing symbols; more than 8 of them means bits were used.
  bool RefillSlow() {
    while (bitsleft <= 48) {
      if (in != in_end) {
        bitbuf |= uint64_t{*in++} << bitsleft;
      } else if (++overread > 8) {
        return false;
      }
      bitsleft += 8;
    }
    return true;
  }
  void Drop(unsigned n) {
    bitbuf >>= n;
    bitsleft -= n;
  }
  InflateStatus Finish(InflateStatus status) {
    if (overread * 8 > bitsleft) status = InflateStatus::kTruncated;
    output->resize(static_cast<size_t>(out - out_begin));
    return status;
  }
  InflateStatus Fail(InflateStatus status) {
    output->resize(static_cast<size_t>(out - out_begin));
    return status;
  }
};

// A stored block: back to the byte the bit reader has reached, then LEN, NLEN and
// the bytes as they are.
InflateStatus CopyStoredBlock(InflateStream& s) {
  s.Drop(s.bitsleft & 7);
  const unsigned buffered = s.bitsleft / 8;
  if (buffered < s.overread) return s.Fail(InflateStatus::kTruncated);
  s.in -= buffered - s.overread;
  s.bitbuf = 0;
  s.bitsleft = 0;
  s.overread = 0;
  if (s.in_end - s.in < 4) return s.Fail(InflateStatus::kTruncated);
  const unsigned len = s.in[0] | (s.in[1] << 8);
  const unsigned nlen = s.in[2] | (s.in[3] << 8);
  s.in += 4;
  if (len != (~nlen & 0xffff)) return s.Fail(InflateStatus::kBadData);
  if (static_cast<size_t>(s.in_end - s.in) < len) return s.Fail(InflateStatus::kTruncated);
  size_t todo = len;
  while (todo > 0) {
    if (s.out == s.out_end && !s.Grow()) return s.Finish(InflateStatus::kOutputFull);
    const size_t n = std::min(todo, static_cast<size_t>(s.out_end - s.out));
    std::memcpy(s.out, s.in, n);
    s.out += n;
    s.in += n;
    todo -= n;
  }
  return InflateStatus::kDone;
}

// The header of a dynamic Huffman block: the code length code, then the code
// lengths of both alphabets, into `tables`.
InflateStatus ReadDynamicTables(InflateStream& s, DynamicTables& tables) {
  if (!s.RefillSlow()) return s.Fail(InflateStatus::kTruncated);
  const unsigned hlit = static_cast<unsigned>(s.bitbuf & 31) + 257;
  const unsigned hdist = static_cast<unsigned>((s.bitbuf >> 5) & 31) + 1;
  const unsigned hclen = static_cast<unsigned>((s.bitbuf >> 10) & 15) + 4;
  s.Drop(14);
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  uint8_t precode_lengths[19] = {};
  for (unsigned i = 0; i < hclen; ++i) {
    if (s.bitsleft < 3 && !s.RefillSlow()) return s.Fail(InflateStatus::kTruncated);
    precode_lengths[kOrder[i]] = static_cast<uint8_t>(s.bitbuf & 7);
    s.Drop(3);
  }
  if (!BuildTable(precode_lengths, 19, Templates().precode.data(), kPrecodeBits, false, tables.precode))
    return s.Fail(InflateStatus::kBadData);
  uint8_t lengths[kMaxLitLenSymbols + kMaxDistSymbols] = {};
  const unsigned wanted = hlit + hdist;
  for (unsigned i = 0; i < wanted;) {
    if (s.bitsleft < 14 && !s.RefillSlow()) return s.Fail(InflateStatus::kTruncated);
    const uint32_t entry = tables.precode[s.bitbuf & ((1u << kPrecodeBits) - 1)];
    if (entry == kInvalid) return s.Fail(InflateStatus::kBadData);
    s.Drop(entry & 0xff);
    const unsigned symbol = entry >> 16;
    if (symbol < 16) {
      lengths[i++] = static_cast<uint8_t>(symbol);
      continue;
    }
    unsigned repeat;
    uint8_t value = 0;
    if (symbol == 16) {
      if (i == 0) return s.Fail(InflateStatus::kBadData);
      value = lengths[i - 1];
      repeat = 3 + static_cast<unsigned>(s.bitbuf & 3);
      s.Drop(2);
    } else if (symbol == 17) {
      repeat = 3 + static_cast<unsigned>(s.bitbuf & 7);
      s.Drop(3);
    } else {
      repeat = 11 + static_cast<unsigned>(s.bitbuf & 127);
      s.Drop(7);
    }
    if (i + repeat > wanted) return s.Fail(InflateStatus::kBadData);
    std::fill(lengths + i, lengths + i + repeat, value);
    i += repeat;
  }
  if (lengths[256] == 0) return s.Fail(InflateStatus::kBadData);  // a block that cannot end
  if (!BuildTable(lengths, hlit, Templates().litlen.data(), kLitLenBits, true, tables.litlen) ||
      !BuildTable(lengths + hlit, hdist, Templates().dist.data(), kDistBits, true, tables.dist))
    return s.Fail(InflateStatus::kBadData);
  return InflateStatus::kDone;
}

// The symbols of one Huffman block up to its end-of-block code. While input and
// output have room for a whole length/distance pair, refills and match copies
// take the fast path without bounds checks.
InflateStatus DecodeHuffmanBlock(InflateStream& stream, const uint32_t* litlen, const uint32_t* dist) {
  // A local copy stays in registers: the stream itself could alias every output byte written.
  InflateStream s = stream;
  auto leave = [&](InflateStatus status) {
    stream = s;
    return status;
  };
  for (;;) {
    const bool fast = s.in_end - s.in >= static_cast<ptrdiff_t>(kFastInputMargin) &&
                      s.out_end - s.out >= static_cast<ptrdiff_t>(kFastOutputMargin);
    if (fast) {
      uint64_t word;
      std::memcpy(&word, s.in, 8);
      s.bitbuf |= word << s.bitsleft;
      s.in += (63 - s.bitsleft) >> 3;
      s.bitsleft |= 56;
    } else if (!s.RefillSlow()) {
      return leave(s.Fail(InflateStatus::kTruncated));
    }
    uint32_t entry = litlen[s.bitbuf & ((1u << kLitLenBits) - 1)];
    if (entry & kSubtable) {
      s.Drop(kLitLenBits);
      entry = litlen[(entry >> 16) + LowBits(s.bitbuf, (entry >> 8) & 15)];
    }
    uint64_t saved = s.bitbuf;
    s.Drop(entry & 0xff);
    if (entry & kLiteral) {
      if (!fast && s.out == s.out_end && !s.Grow()) return leave(s.Finish(InflateStatus::kOutputFull));
      *s.out++ = static_cast<uint8_t>(entry >> 16);
      continue;
    }
    if (!(entry & kBase)) {
      if (entry & kEndOfBlock) return leave(InflateStatus::kDone);
      return leave(s.Fail(InflateStatus::kBadData));
    }
    const size_t length = (entry >> 16) + (LowBits(saved, entry & 0xff) >> ((entry >> 8) & 15));

    entry = dist[s.bitbuf & ((1u << kDistBits) - 1)];
    if (entry & kSubtable) {
      s.Drop(kDistBits);
      entry = dist[(entry >> 16) + LowBits(s.bitbuf, (entry >> 8) & 15)];
    }
    if (!(entry & kBase)) return leave(s.Fail(InflateStatus::kBadData));
    saved = s.bitbuf;
    s.Drop(entry & 0xff);
    const size_t distance = (entry >> 16) + (LowBits(saved, entry & 0xff) >> ((entry >> 8) & 15));
    if (distance > static_cast<size_t>(s.out - s.out_begin)) return leave(s.Fail(InflateStatus::kBadData));

    if (fast) {
      uint8_t* const end = s.out + length;
      const uint8_t* src = s.out - distance;
      if (distance >= 8) {
        do {
          std::memcpy(s.out, src, 8);
          s.out += 8;
          src += 8;
        } while (s.out < end);
      } else if (distance == 1) {
        std::memset(s.out, *src, length);
      } else {
        do {
          *s.out++ = *src++;
        } while (s.out < end);
      }
      s.out = end;
    } else {
      for (size_t i = 0; i < length; ++i) {
        if (s.out == s.out_end && !s.Grow()) return leave(s.Finish(InflateStatus::kOutputFull));
        *s.out = *(s.out - distance);
        ++s.out;
      }
    }
  }
}

}  // namespace

InflateStatus Inflate(std::span<const uint8_t> input, ByteBuffer& output, size_t limit, size_t size_hint) {
  // Deflate expands at most 1032 times (a 258-byte match in two bits).
  const size_t most = input.size() > (SIZE_MAX - 1024) / 1032 ? SIZE_MAX : input.size() * 1032 + 1024;
  size_t capacity = size_hint != 0 ? size_hint : std::max<size_t>(input.size() * 4, 4096);
  capacity = std::min({capacity, limit, most});
  output.resize(capacity);
  InflateStream s{.in = input.data(),
                  .in_end = input.data() + input.size(),
                  .output = &output,
                  .limit = limit,
                  .out_begin = output.data(),
                  .out = output.data(),
                  .out_end = output.data() + capacity};

  std::unique_ptr<DynamicTables> dynamic;
  bool final_block = false;
  while (!final_block) {
    if (s.bitsleft < 3 && !s.RefillSlow()) return s.Fail(InflateStatus::kTruncated);
    final_block = (s.bitbuf & 1) != 0;
    const unsigned type = (s.bitbuf >> 1) & 3;
    s.Drop(3);

    if (type == 0) {
      if (InflateStatus status = CopyStoredBlock(s); status != InflateStatus::kDone) return status;
      continue;
    }
    const uint32_t* litlen;
    const uint32_t* dist;
    if (type == 1) {
      litlen = Fixed().litlen;
      dist = Fixed().dist;
    } else if (type == 2) {
      if (!dynamic) dynamic = std::make_unique<DynamicTables>();
      if (InflateStatus status = ReadDynamicTables(s, *dynamic); status != InflateStatus::kDone) return status;
      litlen = dynamic->litlen;
      dist = dynamic->dist;
    } else {
      return s.Fail(InflateStatus::kBadData);
    }
    InflateStatus status = DecodeHuffmanBlock(s, litlen, dist);
    if (status != InflateStatus::kDone) return status;
  }
  return s.Finish(InflateStatus::kDone);
}

}  // namespace zentrova::png
