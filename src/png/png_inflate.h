#pragma once
// Raw deflate decoder (RFC 1951) for the PNG image data and compressed texts.
// The caller cuts off the zlib header; the Adler-32 trailer is never read. The
// whole output stays in memory, so every distance back to its start is valid.
//
// Malformed data is a result, never an exception: a bad block type, a stored block
// whose lengths disagree, Huffman code lengths that do not form a code, a code or a
// distance that does not exist, or a stream that needs more bits than the input
// holds, all end the call with kBadData or kTruncated. The output then holds what
// was decoded before the fault; callers throw it away.
#include <cstddef>
#include <cstdint>
#include <span>

#include "png/byte_buffer.h"

namespace zentrova::png {

enum class [[nodiscard]] InflateStatus{
    kDone,        // the final block ended
    kOutputFull,  // the output reached its limit; the rest of the stream was left unread
    kBadData,     // the stream breaks the format
    kTruncated,   // the stream needs more bits than the input holds
};

// Decodes `input` into `output` (replaced), which grows as needed up to `limit`
// bytes. `size_hint` is how much to allocate at once when the caller knows the size
// (it is capped by the limit and by the most that `input` can expand to).
InflateStatus Inflate(std::span<const uint8_t> input, ByteBuffer& output, size_t limit, size_t size_hint = 0);

}  // namespace zentrova::png
