// framework/CSMGzipDeflater.h
#pragma once

// gzip compression of one buffer handed over in pieces, so that the work can be spread over
// frames (CSMZlibUtil::deflateData is one piece of it: gzip wrapper, window bits 31, memory
// level 9, default strategy). The pieces are fed without flushing, so the output is byte for
// byte what `deflateData` gives for the whole input, whatever the pieces' sizes.
//
// A `write` costs about the time to compress its own piece (now and then it also emits a
// finished block); `finish` compresses only the few hundred bytes zlib holds back for matching,
// then the last block and the trailer. With `expectedInput` right, no step grows the output.
// Any failed step drops the stream: `isOpen` turns false and the output is emptied.

#include "framework/CSMZlibUtil.h"

#include <cstddef>
#include <memory>
#include <vector>

struct z_stream_s;

class CSMGzipDeflater {
public:
    CSMGzipDeflater();
    ~CSMGzipDeflater();
    CSMGzipDeflater(const CSMGzipDeflater&) = delete;
    CSMGzipDeflater& operator=(const CSMGzipDeflater&) = delete;

    // Starts a new gzip member, dropping any stream in progress; `level` is -1 or 0 to 9.
    bool begin(std::size_t expectedInput, int level = CSMZlibUtil::kDefaultLevel);
    // Compresses the next piece; false without an open stream or on a zlib error.
    bool write(const void* input, std::size_t length);
    // Ends the member; on success the output holds the whole gzip stream and the stream is closed.
    bool finish();
    // Drops the stream in progress and its output.
    void reset();

    bool isOpen() const { return stream != nullptr; }
    // The compressed bytes: the whole member once `finish` has succeeded.
    const std::vector<unsigned char>& getOutput() const { return output; }
    // Hands the output over, leaving the deflater empty.
    std::vector<unsigned char> takeOutput();

private:
    bool run(const unsigned char* input, std::size_t length, bool finishing);
    void fail();

    std::unique_ptr<z_stream_s> stream;
    std::vector<unsigned char> output;
    std::size_t produced = 0;
};
