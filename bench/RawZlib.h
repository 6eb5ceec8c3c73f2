// zlib called directly, as the peer that the core's gzip wrapper and the track readers and
// writers are measured against: gzip framing (window bits 31), memory level 9, the default
// level, and each call into a freshly allocated buffer, as the wrapper's callers get theirs.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <vector>

namespace RawZlib {

using Bytes = std::vector<unsigned char>;

inline Bytes deflateGzip(const Bytes& input)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, input.size()));
    stream.next_in = const_cast<unsigned char*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The peer is told the exact output size beforehand, which the wrapper cannot trust.
inline Bytes inflateGzip(const Bytes& packed, std::size_t size)
{
    z_stream stream = {};
    inflateInit2(&stream, 31);
    Bytes out(size);
    stream.next_in = const_cast<unsigned char*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return out;
}

} // namespace RawZlib
