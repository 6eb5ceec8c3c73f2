# Drawing and guessing tracks carry a CRC-32 over their commands followed by a fixed integrity
# text. Every build of the game must use the same text, or no device can verify another's tracks:
# change it only together with every client that exchanges tracks.
set(QUILL_TRACK_INTEGRITY_TEXT "4bad1005-05a7-441a-808e-4c4189412782" CACHE STRING
    "Integrity text appended to the command stream of every track before its CRC-32 (36 characters, UUID form)")
set(hex "[0-9A-Fa-f]")
string(REPEAT "${hex}" 4 hex4)
if(NOT QUILL_TRACK_INTEGRITY_TEXT MATCHES "^${hex4}${hex4}-${hex4}-${hex4}-${hex4}-${hex4}${hex4}${hex4}$")
    message(FATAL_ERROR "QUILL_TRACK_INTEGRITY_TEXT must be 36 characters in the textual form of a UUID")
endif()
quill_layer_include_root(records root)
file(CONFIGURE OUTPUT ${root}/records/TrackIntegrityText.h CONTENT
"// Generated from the build setting QUILL_TRACK_INTEGRITY_TEXT; do not edit.
#pragma once
#define QUILL_TRACK_INTEGRITY_TEXT \"@QUILL_TRACK_INTEGRITY_TEXT@\"
" @ONLY)
