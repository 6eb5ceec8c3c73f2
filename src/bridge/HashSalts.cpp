/*
 * Hands out three texts fixed at build time through plain functions, so callers never include the
 * header that holds the values.
 */
#include "bridge/HashSalts.h"

#include "bridge/HashSaltValues.h"

namespace flarion {

const char* queueHashSalt() { return QUILL_QUEUE_HASH_SALT; }
const char* requestHeaderHashSalt() { return QUILL_REQUEST_HEADER_HASH_SALT; }
const char* responseHeaderHashSalt() { return QUILL_RESPONSE_HEADER_HASH_SALT; }

} // namespace flarion
