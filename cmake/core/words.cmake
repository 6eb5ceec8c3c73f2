# The word database's row check text: a 36-character UUID-form text shared with whoever builds the
# databases (their stored hashes depend on it). A release build passes its own value with
# -DQUILL_WORD_CHECK_TEXT=...; a development build generates one once and keeps it in the cache.
if(NOT QUILL_WORD_CHECK_TEXT)
    string(RANDOM LENGTH 32 ALPHABET 0123456789abcdef QUILL_WORD_CHECK_RANDOM)
    string(REGEX REPLACE "^(........)(....)(....)(....)(............)$" "\\1-\\2-\\3-\\4-\\5"
        QUILL_WORD_CHECK_GENERATED ${QUILL_WORD_CHECK_RANDOM})
    set(QUILL_WORD_CHECK_TEXT ${QUILL_WORD_CHECK_GENERATED} CACHE STRING
        "Row check text of the word databases (8-4-4-4-12 hexadecimal form)")
endif()
set(QUILL_HEX4 "[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
if(NOT QUILL_WORD_CHECK_TEXT MATCHES "^${QUILL_HEX4}${QUILL_HEX4}-${QUILL_HEX4}-${QUILL_HEX4}-${QUILL_HEX4}-${QUILL_HEX4}${QUILL_HEX4}${QUILL_HEX4}$")
    message(FATAL_ERROR "QUILL_WORD_CHECK_TEXT must have the 8-4-4-4-12 hexadecimal form of a UUID")
endif()
quill_layer_include_root(words root)
configure_file(${CMAKE_CURRENT_LIST_DIR}/WordCheckText.h.in ${root}/words/WordCheckText.h @ONLY)
target_link_libraries(quill_words PUBLIC SQLite::SQLite3)

# Where the build puts the word databases built from assets/words (tools/quill-words builds them).
set(QUILL_WORDS_DIR ${CMAKE_BINARY_DIR}/words CACHE INTERNAL "")
set(QUILL_WORDS_EN_DB ${QUILL_WORDS_DIR}/en.sqlite CACHE INTERNAL "")
