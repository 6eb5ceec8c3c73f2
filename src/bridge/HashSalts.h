// bridge/HashSalts.h
#pragma once

// The three texts the host hashes its queue data and its request and response headers with.
// They are settings of the build (never in the repository): 82, 86 and 91 ASCII letters and
// digits. Never log them.

namespace flarion {

const char* queueHashSalt();
const char* requestHeaderHashSalt();
const char* responseHeaderHashSalt();

} // namespace flarion
